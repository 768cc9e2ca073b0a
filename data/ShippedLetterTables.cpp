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
          {303, 313},  // w
          {314, 316},  // x
          {317, 319},  // y
          {320, 322},  // z
      }},
      {{
          {1, 45},  // α
          {46, 65},  // β
          {66, 81},  // γ
          {82, 109},  // δ
          {110, 134},  // ε
          {135, 135},  // ζ
          {136, 139},  // η
          {140, 144},  // θ
          {145, 149},  // ι
          {150, 188},  // κ
          {189, 197},  // λ
          {198, 214},  // μ
          {215, 225},  // ν
          {226, 229},  // ξ
          {230, 237},  // ο
          {238, 271},  // π
          {272, 278},  // ρ
          {1, 1},  // ς
          {279, 319},  // σ
          {320, 330},  // τ
          {331, 343},  // υ
          {344, 360},  // φ
          {361, 362},  // χ
          {363, 365},  // ψ
          {366, 367},  // ω
      }}};
  return tables;
}
