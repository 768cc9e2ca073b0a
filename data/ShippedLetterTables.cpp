// The letter ranges of the bundled dictionary. Made by `norvika-build-data
// --letter-tables` from the built sample data; make it again whenever the
// sources in utils/Docs change (a builder test fails when it no longer fits).
#include "data/LetterTables.h"

const LetterTables& ShippedLetterTables() {
  static const LetterTables tables{
      {{
          {1, 6},  // a
          {7, 16},  // b
          {17, 24},  // c
          {25, 31},  // d
          {32, 36},  // e
          {37, 41},  // f
          {42, 46},  // g
          {47, 53},  // h
          {54, 57},  // i
          {58, 60},  // j
          {61, 62},  // k
          {63, 68},  // l
          {69, 73},  // m
          {74, 77},  // n
          {78, 81},  // o
          {82, 89},  // p
          {90, 92},  // q
          {93, 96},  // r
          {97, 103},  // s
          {104, 107},  // t
          {108, 110},  // u
          {111, 114},  // v
          {115, 119},  // w
          {120, 121},  // x
          {122, 123},  // y
          {124, 125},  // z
      }},
      {{
          {1, 17},  // α
          {18, 28},  // β
          {29, 35},  // γ
          {36, 43},  // δ
          {44, 54},  // ε
          {55, 55},  // ζ
          {56, 56},  // η
          {57, 59},  // θ
          {60, 62},  // ι
          {63, 83},  // κ
          {84, 87},  // λ
          {88, 93},  // μ
          {94, 98},  // ν
          {99, 102},  // ξ
          {103, 107},  // ο
          {108, 117},  // π
          {118, 121},  // ρ
          {1, 1},  // ς
          {122, 134},  // σ
          {135, 138},  // τ
          {139, 143},  // υ
          {144, 147},  // φ
          {148, 148},  // χ
          {149, 150},  // ψ
          {151, 151},  // ω
      }}};
  return tables;
}
