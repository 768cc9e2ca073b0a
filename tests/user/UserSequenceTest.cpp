// Random sequences of insertions, changes, additions and deletions, each step
// checked against a plain model by loading the tables and reading every text
// back.
#include <gtest/gtest.h>

#include <random>

#include "tests/user/UserFixture.h"

using namespace ufx;

namespace {

// Draws every random choice of one sequence from a single seeded generator, so a seed always
// replays the same operations and texts.
class Typist {
 public:
  explicit Typist(unsigned seed) : rng_(seed) {}
  // Returns 0 to n-1. n must be at least 1, which is why the sequence picks entries only while the
  // model has some.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Pick(100) < percent; }

  std::string English() {
    std::string s;
    if (Chance(10)) s += "12 ";
    const int n = 1 + Pick(6);
    // About one letter in ten is a capital. All letters are drawn from the first six of the
    // alphabet, so keys often collide.
    for (int i = 0; i < n; ++i) s += Chance(10) ? char('A' + Pick(6)) : char('a' + Pick(6));
    if (Chance(10)) s = " " + s + "  ";
    if (Chance(5)) s = "-&-";
    if (Chance(3)) s = std::string(90, 'q');  // longer than the field: cut to 80
    return s;
  }
  std::string Greek() {
    // Four times in ten the entry gets no Greek headword.
    if (Chance(40)) return "";
    if (Chance(10)) return "latin";
    static const std::string letters = W("αβγδεζάέ");
    std::string s;
    const int n = 1 + Pick(4);
    for (int i = 0; i < n; ++i) s += letters[static_cast<size_t>(Pick(static_cast<int>(letters.size())))];
    return s;
  }
  std::string Description() {
    if (Chance(30)) return "";
    static const std::string words[] = {"rope", W("σχοινί"), "\r\n", "&", "{}", "\\par", "\r", "x"};
    std::string s;
    // One text in ten runs to 300 words, to test long descriptions.
    const int n = Chance(10) ? 300 : 1 + Pick(8);
    for (int i = 0; i < n; ++i) s += words[Pick(8)] + (Chance(50) ? " " : "");
    return s;
  }

 private:
  std::mt19937 rng_;
};

// Runs one seeded sequence against the in-memory model. After each step it requires the writer to
// report Saved, the stored files to equal the model, and every user entry to be merged into the
// table in sorted order.
void RunSequence(unsigned seed, int steps) {
  Typist t(seed);
  MemoryFiles fs;
  Model model;
  for (int step = 0; step < steps; ++step) {
    const UserFiles files = Current(fs);
    const int op = t.Pick(100);
    std::string what;
    UserWriteStatus status;
    // Inserting whenever the model is empty keeps the later Pick over its entries from being given
    // zero.
    if (op < 40 || model.Entries.empty()) {
      const std::string en = t.English(), gr = t.Greek(), d = t.Description();
      what = "insert " + en;
      status = RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) { return InsertUserEntry(f, Load(f).Tables, en, gr, d); });
      model.Entries[model.NextNumber()] = {en, gr, d};
    } else if (op < 55) {
      auto it = model.Entries.begin();
      std::advance(it, t.Pick(static_cast<int>(model.Entries.size())));
      const long n = it->first;
      const std::string en = t.English(), gr = t.Greek(), d = t.Description();
      what = "change " + std::to_string(n);
      status = RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) {
        return ChangeUserEntry(f, static_cast<uint16_t>(n), HeadwordOf(f, n), Dictionary().Bytes(), en, gr, d);
      });
      // A change is modelled as a deletion followed by an insertion. Erasing first means that when
      // n was the highest number, NextNumber can give it back.
      model.Entries.erase(n);
      model.Entries[model.NextNumber()] = {en, gr, d};
    } else if (op < 70) {
      // Additions only go to shipped entries, numbered 1 to Shipped::Count.
      const long n = 1 + t.Pick(Shipped::Count);
      const std::string d = t.Description();
      if (model.Additions.count(n)) {
        what = "replace addition " + std::to_string(n);
        status = RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) { return ReplaceUserAddition(f, static_cast<uint16_t>(n), d); });
        // Replacing an addition with an empty text removes it.
        if (d.empty())
          model.Additions.erase(n);
        else
          model.Additions[n] = d;
      } else {
        what = "add addition " + std::to_string(n);
        status = RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) { return AddUserAddition(f, static_cast<uint16_t>(n), d); });
        model.Additions[n] = d;
      }
    } else {
      auto it = model.Entries.begin();
      std::advance(it, t.Pick(static_cast<int>(model.Entries.size())));
      const long n = it->first;
      what = "delete " + std::to_string(n);
      status = RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) { return DeleteUserEntry(f, static_cast<uint16_t>(n), HeadwordOf(f, n)); });
      model.Entries.erase(n);
    }
    ASSERT_EQ(status, UserWriteStatus::Saved) << "seed " << seed << " step " << step << ": " << what;
    const UserFiles now = Current(fs);
    ASSERT_TRUE(Read(now) == Stored(model)) << "seed " << seed << " step " << step << ": " << what;
    const Loaded l = Load(now);
    int rows = 0;
    while (l.Tables.EntryTable[static_cast<size_t>(rows + 1)].Number) ++rows;
    ASSERT_EQ(rows, Shipped::Count + static_cast<int>(model.Entries.size())) << "every user line merged";
    ExpectSorted(l);
    // Stops the sequence at the first step where ExpectSorted or any other EXPECT failed, and
    // names the seed and step.
    ASSERT_FALSE(::testing::Test::HasFailure()) << "seed " << seed << " step " << step << ": " << what;
    (void)files;
  }
}

TEST(UserSequences, MatchThePlainModelAfterEveryStep) {
  // Runs 12 seeds of 120 steps each.
  for (unsigned seed = 1; seed <= 12; ++seed) RunSequence(seed, 120);
}

}  // namespace
