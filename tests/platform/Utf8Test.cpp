// Well-formed UTF-8 against the forms a file name may hold instead: Latin-1
// and Windows-1253 bytes, cut sequences, overlong forms, surrogates.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One input for IsUtf8: the byte string, whether it must be accepted, and a name that labels the
// case.
struct Utf8Case {
  const char* name;
  std::string bytes;
  bool utf8;
};
// GoogleTest prints a failing parameter through this overload, so reports show the case name
// rather than raw, often invalid, bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, TellsWellFormedText) { EXPECT_EQ(IsUtf8(GetParam().bytes), GetParam().utf8); }

// The lambda's result becomes each test's name, so names must stay unique and use only letters,
// digits and underscores. A replacement character counts as well-formed, while the rejected cases
// cover single-byte code pages and each malformed shape.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8,
    ::testing::Values(Utf8Case{"empty", "", true}, Utf8Case{"ascii", "/home/user/Norvika $HOME 100%", true},
                      Utf8Case{"greekAndSymbols", "/home/Λεξικό ναυτικό/€ ≥ 𝄞", true},
                      Utf8Case{"largestCodePoint", "\xf4\x8f\xbf\xbf", true},
                      Utf8Case{"latin1", "/tmp/caf\xe9", false},
                      Utf8Case{"cp1253Greek", "/tmp/\xcb\xe5\xe1\xe9\xea\xfc", false},
                      Utf8Case{"cutAtTheEnd", "caf\xc3", false}, Utf8Case{"cutInside", "\xe2\x82x", false},
                      Utf8Case{"loneContinuation", "\x80", false}, Utf8Case{"overlongSlash", "\xc0\xaf", false},
                      Utf8Case{"overlongThreeBytes", "\xe0\x80\xaf", false},
                      Utf8Case{"surrogate", "\xed\xa0\x80", false},
                      Utf8Case{"beyondUnicode", "\xf4\x90\x80\x80", false},
                      Utf8Case{"fiveByteForm", "\xf8\x88\x80\x80\x80", false},
                      Utf8Case{"replacementCharacter", "caf\xef\xbf\xbd", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
