// The letter ranges of the bundled dictionary. Made by `norvika-build-data
// --letter-tables` from the built sample data; make it again whenever the
// sources in utils/Docs change (a builder test fails when it no longer fits).
#include "data/LetterTables.h"

const LetterTables& ShippedLetterTables() {
  static const LetterTables tables{
      {{
          {1, 17},  // a
          {18, 42},  // b
          {43, 72},  // c
          {73, 88},  // d
          {89, 100},  // e
          {101, 116},  // f
          {117, 129},  // g
          {130, 143},  // h
          {144, 154},  // i
          {155, 160},  // j
          {161, 165},  // k
          {166, 179},  // l
          {180, 192},  // m
          {193, 200},  // n
          {201, 208},  // o
          {209, 228},  // p
          {229, 233},  // q
          {234, 245},  // r
          {246, 271},  // s
          {272, 286},  // t
          {287, 293},  // u
          {294, 302},  // v
          {303, 312},  // w
          {313, 315},  // x
          {316, 318},  // y
          {319, 321},  // z
      }},
      {{
          {1, 45},  // α
          {46, 64},  // β
          {65, 80},  // γ
          {81, 108},  // δ
          {109, 133},  // ε
          {134, 134},  // ζ
          {135, 138},  // η
          {139, 143},  // θ
          {144, 148},  // ι
          {149, 187},  // κ
          {188, 196},  // λ
          {197, 213},  // μ
          {214, 224},  // ν
          {225, 228},  // ξ
          {229, 236},  // ο
          {237, 270},  // π
          {271, 277},  // ρ
          {1, 1},  // ς
          {278, 318},  // σ
          {319, 328},  // τ
          {329, 341},  // υ
          {342, 358},  // φ
          {359, 360},  // χ
          {361, 363},  // ψ
          {364, 365},  // ω
      }}};
  return tables;
}
