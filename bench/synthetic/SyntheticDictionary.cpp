/*
 * Builds a seeded, full-size dictionary in memory and writes it out in scrambled form. All random
 * choices come from one Draw in a fixed order. MakeSyntheticDictionary generates headwords letter
 * by letter into the row ranges of FullSizeLetterTables. It then ties Greek lines to English
 * entries through a shuffled list of entry numbers. Each English line records the byte offset and
 * length of its RTF description. WriteSyntheticDictionary lays out the header and descriptions
 * with the same CRLF separators the offsets assumed, then scrambles index lines by line number and
 * description bytes by file position.
 */
#include "bench/synthetic/SyntheticDictionary.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string_view>

#include "data/FileNames.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"
#include "platform/Cp1253.h"

namespace fs = std::filesystem;

// Per-letter row ranges, 1-based and inclusive: 26 English and 25 Greek, where index i is the
// letter the generator below uses for that index. The object is built on the first call and shared
// afterwards.
const LetterTables& FullSizeLetterTables() {
  static const LetterTables tables{
      {{{1, 1912},       {1913, 3766},   {3767, 5951},   {5952, 7327},   {7328, 8326},   {8327, 9756},
        {9757, 10534},   {10535, 11395}, {11396, 12464}, {12465, 12805}, {12806, 13016}, {13017, 13925},
        {13926, 14729},  {14730, 15367}, {15368, 15822}, {15823, 16953}, {16954, 17108}, {17109, 18287},
        {18288, 20612},  {20613, 21713}, {21714, 22063}, {22064, 22433}, {22434, 23034}, {23035, 23061},
        {23062, 23122},  {23123, 23177}}},
      {{{1, 3049},       {3050, 3642},   {3643, 4123},   {4125, 5442},   {5443, 7842},   {7843, 7950},
        {7951, 8251},    {8252, 8554},   {8555, 8836},   {8837, 10771},  {10772, 11199}, {11200, 12676},
        {12677, 13269},  {13270, 13390}, {13391, 14033}, {14034, 16604}, {16605, 16916}, {1, 1},
        {16917, 18861},  {18862, 19731}, {19732, 20329}, {20330, 20909}, {20910, 21355}, {21356, 21432},
        {21433, 21493}}}};
  return tables;
}

namespace {

// Index of final sigma in the Greek table, counted from the first letter byte 0xE1; its entry is
// the placeholder {1, 1}, so the generator skips it.
constexpr int FinalSigma = 0xF2 - 0xE1;
constexpr int MaxTranslations = 800;
// Upper bound in bytes of a description fragment, which also fits the five-digit length field of
// each English line.
constexpr size_t MaxDescription = 31000;

// mt19937's sequence is fixed by the standard; the distributions are not, so
// the draws below use the raw numbers only, for the same data everywhere.
class Draw {
 public:
  explicit Draw(uint32_t seed) : g_(seed) {}
  // Maps a 32-bit draw onto 0..n-1 by keeping the top 32 bits of draw*n, with no library
  // distribution; e.g. a draw of 2^31 with n = 100 gives 50, and n = 0 always gives 0.
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>((static_cast<uint64_t>(g_()) * n) >> 32); }
  // True for draws 0..percent-1 out of 100, so Chance(40) holds about 40 % of the time.
  bool Chance(uint32_t percent) { return Below(100) < percent; }
  // The vector must not be empty, because Below(0) returns index 0.
  template <class T>
  const T& Pick(const std::vector<T>& v) { return v[Below(static_cast<uint32_t>(v.size()))]; }

 private:
  std::mt19937 g_;
};

// Zero-padded decimal of at least width digits, e.g. Num(42, 5) is "00042"; a value with more
// digits is printed whole and widens the field.
std::string Num(long v, int width) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*ld", width, v);
  return b;
}

// The literals are UTF-8, while the dictionary holds single-byte code page 1253 text, so each word
// is converted once here.
std::vector<std::string> Utf8Words(std::initializer_list<const char*> words) {
  std::vector<std::string> v;
  for (const char* w : words) v.push_back(cp1253::FromUtf8(w));
  return v;
}

const std::vector<std::string> kEnglishWords = {
    "engine", "room", "valve", "pump", "anchor", "hull", "deck", "cargo", "hold", "boiler", "shaft", "bearing",
    "propeller", "rudder", "steering", "gear", "winch", "windlass", "mooring", "line", "ballast", "tank", "bilge",
    "keel", "frame", "plate", "bulkhead", "hatch", "cover", "crane", "derrick", "fuel", "oil", "lubricating",
    "cooling", "water", "sea", "fresh", "main", "auxiliary", "generator", "switchboard", "cable", "chain",
    "pipe", "flange", "gasket", "filter", "separator", "purifier", "heat", "exchanger", "condenser", "turbine",
    "piston", "cylinder", "liner", "crankshaft", "camshaft", "injector", "nozzle", "governor", "alarm", "sensor",
    "pressure", "temperature", "level", "gauge", "bridge", "compass", "radar", "chart", "log", "sounding",
    "lifeboat", "davit", "fire", "extinguisher", "hose", "hydrant", "emergency", "stop", "port", "starboard",
    "bow", "stern", "draught", "freeboard", "tonnage", "charter", "party", "bill", "lading", "freight", "demurrage",
    "insurance", "average", "salvage", "towage", "pilot", "berth", "quay", "dock", "dry", "survey", "class"};

// First words per initial; a letter with few headwords still has some.
std::vector<std::vector<std::string>> FirstWords() {
  std::vector<std::vector<std::string>> byLetter(26);
  // Every word in kEnglishWords starts with a small letter a–z, which this index relies on.
  for (const auto& w : kEnglishWords) byLetter[w[0] - 'a'].push_back(w);
  const char* extra[26] = {"aft",  "beam",  "capstan", "davit", "ebb",    "fairlead", "gangway", "hawser", "isolator",
                           "jib",  "kedge", "lanyard", "mast",  "nut",    "overhaul", "pontoon", "quadrant", "reefer",
                           "scupper", "tiller", "upper", "vent", "wake", "xylene", "yard", "zinc"};
  const char* extra2[26] = {"air", "block", "clutch", "damper", "ejector", "fender", "grating", "hook", "impeller",
                            "joint", "knot", "ladder", "manifold", "nipple", "orifice", "plug", "quarter", "rivet",
                            "shackle", "thruster", "union", "vessel", "washer", "x-ray", "yoke", "zone"};
  // Two extras per letter give every list at least two words, so Pick never sees an empty list,
  // even for x, which has no base word.
  for (int i = 0; i < 26; ++i) {
    byLetter[i].push_back(extra[i]);
    byLetter[i].push_back(extra2[i]);
  }
  return byLetter;
}

const std::vector<std::string> kSyllables = {"ra", "to", "me", "li", "no", "ka", "ser", "van", "dor", "pel",
                                             "mis", "tro", "gal", "bin", "cor", "lex", "mar", "ton", "ri", "us"};

// The Greek words the headwords, translations and descriptions are made of.
const std::vector<std::string>& GreekWords() {
  static const std::vector<std::string> w = Utf8Words(
      {"μηχανή", "αντλία", "βαλβίδα", "άγκυρα", "κύτος", "κατάστρωμα", "φορτίο", "λέβητας", "άξονας", "έδρανο",
       "έλικα", "πηδάλιο", "βαρούλκο", "έρμα", "δεξαμενή", "σεντίνα", "τρόπιδα", "νομέας", "έλασμα", "φρεάτιο",
       "γερανός", "καύσιμο", "λάδι", "λίπανσης", "ψύξης", "νερό", "θαλασσινό", "γλυκό", "κύρια", "βοηθητική",
       "γεννήτρια", "πίνακας", "καλώδιο", "αλυσίδα", "σωλήνας", "φλάντζα", "φίλτρο", "διαχωριστής", "εναλλάκτης",
       "συμπυκνωτής", "στρόβιλος", "έμβολο", "κύλινδρος", "χιτώνιο", "στροφαλοφόρος", "εγχυτήρας", "ρυθμιστής",
       "συναγερμός", "πίεση", "θερμοκρασία", "στάθμη", "μετρητής", "γέφυρα", "πυξίδα", "χάρτης", "σωσίβια",
       "λέμβος", "πυρκαγιά", "πυροσβεστήρας", "ζώνη", "ηλεκτρικός", "θάλαμος", "ιστός", "ναύλος", "ξηρά",
       "οδηγός", "ρυμούλκηση", "σκάφος", "τιμόνι", "υδραυλικός", "φάρος", "χειριστήριο", "ψυκτικός", "ωστικός"});
  return w;
}

// Greek words that begin with a given small letter, made when the list has none.
std::string GreekWordStartingWith(Draw& d, unsigned char letter) {
  // Code page 1253 stores each Greek letter in one byte, so indexing these strings picks whole
  // letters.
  static const std::string vowels = cp1253::FromUtf8("αεηιουωάέήίόύώ");
  static const std::string consonants = cp1253::FromUtf8("βγδζθκλμνξπρστφχψ");
  std::string w(1, static_cast<char>(letter));
  const int syllables = 2 + static_cast<int>(d.Below(3));
  for (int i = 0; i < syllables; ++i) {
    w += consonants[d.Below(static_cast<uint32_t>(consonants.size()))];
    w += vowels[d.Below(static_cast<uint32_t>(vowels.size()))];
  }
  // The final form of sigma is only ever appended at the end, in 40 % of words.
  if (d.Chance(40)) w += cp1253::FromUtf8("ς");
  return w;
}

// Usually a base word of the letter; in 25 % of cases a made-up word of the letter and one to
// three syllables instead; then zero to two more base words. The result starts with the letter or
// its capital.
std::string EnglishHeadword(Draw& d, const std::vector<std::string>& first, char letter) {
  std::string h = d.Pick(first);
  if (d.Chance(25)) {
    // An invented word of that letter, for variety within big letters.
    h = std::string(1, letter);
    for (int i = 0, n = 1 + static_cast<int>(d.Below(3)); i < n; ++i) h += d.Pick(kSyllables);
  }
  const int more = static_cast<int>(d.Below(3));
  for (int i = 0; i < more; ++i) h += " " + d.Pick(kEnglishWords);
  if (d.Chance(3)) {
    // ASCII-only upper-casing for 3 % of headwords; this is why the English sort compares lowered
    // strings.
    for (char& c : h) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);  // an abbreviation-like capital form
  }
  return h;
}

// ASCII-only lower-casing; Greek bytes pass unchanged.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
  return s;
}

std::string GreekPhrase(Draw& d, unsigned char letter) {
  std::string first;
  std::vector<const std::string*> candidates;
  // Compares the first byte only, since the words are single-byte code page 1253 text.
  for (const auto& w : GreekWords())
    if (static_cast<unsigned char>(w[0]) == letter) candidates.push_back(&w);
  // When a word matches, 60 % of phrases take it; otherwise, or when none matches, a word is made
  // up so the phrase still starts with the letter.
  if (!candidates.empty() && d.Chance(60))
    first = *candidates[d.Below(static_cast<uint32_t>(candidates.size()))];
  else
    first = GreekWordStartingWith(d, letter);
  const int more = static_cast<int>(d.Below(3));
  for (int i = 0; i < more; ++i) first += " " + d.Pick(GreekWords());
  return first;
}

std::string Escaped(std::string_view cp1253Text) {
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (unsigned char c : cp1253Text) {
    // Plain ASCII passes through. Bytes at or above 0x80 and the RTF specials backslash and braces
    // become \'hh, e.g. '{' (0x7b) becomes \'7b. These are read through the ansicpg1253 declared
    // in the header.
    if (c < 0x80 && c != '\\' && c != '{' && c != '}') {
      s += static_cast<char>(c);
    } else {
      s += "\\'";
      s += hex[c >> 4];
      s += hex[c & 15];
    }
  }
  return s;
}

std::string Header511() {
  std::string h =
      "\\rtf1\\ansi\\ansicpg1253\\deff0\\deflang1032"
      "{\\fonttbl{\\f0\\fswiss\\fcharset161{\\*\\fname Arial;}Arial Greek;}"
      "{\\f1\\froman\\fcharset161 Times New Roman Greek;}"
      "{\\f2\\fmodern\\fcharset161 Courier New Greek;}"
      "{\\f60\\fswiss\\fcharset161 Tahoma;}}"
      "{\\colortbl ;\\red0\\green0\\blue128;\\red128\\green0\\blue0;\\red0\\green128\\blue0;}"
      "\\viewkind4\\uc1\\pard\\lang1032\\f0\\fs20";
  // The rest is filled inside an ignorable group, so the padding is no text.
  const std::string open = "{\\*\\generator Norvika synthetic data", close = ";}";
  h += open;
  // Pads with spaces so that the prelude, opening, padding and closing total exactly 511 bytes;
  // the spaces sit inside the \* group, which RTF readers skip.
  h.append(511 - h.size() - close.size(), ' ');
  h += close;
  // The offsets depend on this length: header plus CRLF puts the first description at byte 513.
  if (h.size() != 511) throw std::logic_error("description header is not 511 bytes");
  return h;
}

// An RTF fragment of about `target` bytes, never above MaxDescription.
std::string Description(Draw& d, const std::string& headword, const std::string& greek, size_t target) {
  std::string s = "{\\b " + Escaped(headword) + "} - {\\i " + Escaped(greek) + "}\\par ";
  while (s.size() < target) {
    std::string piece;
    // There are eight equally likely kinds of piece, and plain Greek words take two of them, so
    // about a quarter of all pieces are plain Greek words.
    switch (d.Below(8)) {
      case 0: piece = "\\par "; break;
      case 1: piece = "{\\b " + d.Pick(kEnglishWords) + "} "; break;
      case 2: piece = "{\\i " + Escaped(d.Pick(GreekWords())) + "} "; break;
      case 3: piece = "{\\f1\\fs22 " + d.Pick(kEnglishWords) + " " + d.Pick(kEnglishWords) + "} "; break;
      case 4: piece = "{\\cf1 (" + Escaped(cp1253::FromUtf8("Σχ. ")) + std::to_string(1 + d.Below(400)) + ")} "; break;
      case 5: case 6: piece = Escaped(d.Pick(GreekWords())) + " "; break;
      default: piece = d.Pick(kEnglishWords) + " "; break;
    }
    // Stops before a piece would pass MaxDescription; otherwise the text may overshoot target by
    // one piece, e.g. target 200 with s at 195 and a 12-byte piece ends at 207.
    if (s.size() + piece.size() > MaxDescription) break;
    s += piece;
  }
  return s;
}

}  // namespace

SyntheticDictionary MakeSyntheticDictionary(uint32_t seed) {
  Draw d(seed);
  SyntheticDictionary dict;
  dict.DescriptionHeader511 = Header511();
  const LetterTables& letters = FullSizeLetterTables();

  // English headwords, sorted within each letter's rows.
  const auto first = FirstWords();
  // Slot n-1 holds entry n's headword.
  std::vector<std::string> english(SyntheticEnglishEntries);
  for (int i = 0; i < 26; ++i) {
    const LetterRange r = letters.English[i];
    std::vector<std::string> words;
    for (int row = r.First; row <= r.Last; ++row) words.push_back(EnglishHeadword(d, first[i], static_cast<char>('a' + i)));
    // Case-insensitive ASCII order, so capital forms sort among the lower-case headwords of the
    // same letter.
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    // Range First..Last fills slots First-1..Last-1, keeping each letter's headwords within its
    // own rows.
    std::copy(words.begin(), words.end(), english.begin() + (r.First - 1));
  }
  // A few headwords longer than the 115 characters a row keeps.
  for (int row : {100, 9000, 20000}) {
    // These three rows get base words appended until they reach at least 121 characters, and are
    // then cut to exactly 121.
    std::string& h = english[row - 1];
    while (h.size() < 121) h += " " + kEnglishWords[h.size() % kEnglishWords.size()];
    h.resize(121);
  }

  // Greek headwords per letter; row 4124 between gamma and delta.
  std::vector<std::string> greek(SyntheticGreekHeadwords);
  for (int i = 0; i < 25; ++i) {
    // The final sigma slot keeps its placeholder range, and no rows are generated for it.
    if (i == FinalSigma) continue;
    const LetterRange r = letters.Greek[i];
    std::vector<std::string> words;
    // The letter byte for index i is 0xE1 + i, the same base FinalSigma counts from.
    for (int row = r.First; row <= r.Last; ++row) words.push_back(GreekPhrase(d, static_cast<unsigned char>(0xE1 + i)));
    // Plain byte order here, unlike the case-insensitive English sort.
    std::sort(words.begin(), words.end());
    std::copy(words.begin(), words.end(), greek.begin() + (r.First - 1));
  }
  // Row 4124 lies outside every Greek range, so it is filled separately, with a headword starting
  // in Latin letters.
  greek[SyntheticGapRow - 1] = cp1253::FromUtf8("DGPS (διαφορικό σύστημα εντοπισμού)");

  // Each Greek line names its own English entry; every 30th a second one.
  std::vector<int> numbers(SyntheticEnglishEntries);
  for (int n = 0; n < SyntheticEnglishEntries; ++n) numbers[n] = n + 1;
  // Fisher–Yates shuffle of 1..N, drawing each swap partner from 0..n. Greek line g names
  // numbers[g], so no two lines name the same entry.
  for (int n = SyntheticEnglishEntries - 1; n > 0; --n) std::swap(numbers[n], numbers[d.Below(n + 1)]);
  // Indexed by entry number 1..N, with slot 0 unused; an entry named by no Greek line keeps an
  // empty string.
  std::vector<std::string> greekOf(SyntheticEnglishEntries + 1);
  int spare = SyntheticGreekHeadwords;  // numbers[spare..] are named by no line yet
  for (int g = 0; g < SyntheticGreekHeadwords; ++g) {
    const int n = numbers[g];
    int second = 0;
    // Lines with g % 30 == 7 (7, 37, 67, …) also take the next number past the first G. Second
    // names therefore never repeat either, and the spare check keeps them within the list.
    if (g % 30 == 7 && spare < SyntheticEnglishEntries) second = numbers[spare++];
    // Five-digit entry, five-digit second entry ("00000" when none), then the Greek headword, e.g.
    // "0012300000" followed by the text.
    dict.GreekLines.push_back(Num(n, 5) + Num(second, 5) + greek[g]);
    greekOf[n] = greek[g];
    if (second) greekOf[second] = greek[g];
  }

  // English lines with their descriptions laid out from offset 513.
  long offset = 513;
  int translations = 0;
  dict.Descriptions.reserve(SyntheticEnglishEntries);
  for (int n = 1; n <= SyntheticEnglishEntries; ++n) {
    const std::string& h = english[n - 1];
    size_t target = 150 + d.Below(500);
    // Entries 1234, 5234, …, 21234, six in all, get targets of 30500..30949, close to
    // MaxDescription.
    if (n % 4000 == 1234) target = 30500 + d.Below(450);  // a few near the limit
    // An entry named by no Greek line borrows a Greek word chosen by n, so its description still
    // has a Greek part.
    std::string text = Description(d, h, greekOf[n].empty() ? GreekWords()[n % GreekWords().size()] : greekOf[n], target);
    // Entry number, then up to 123 headword bytes padded with spaces to 128 characters, so the
    // fixed fields that follow always start at the same column.
    std::string line = Num(n, 5) + h.substr(0, 123);
    line.resize(5 + 123, ' ');
    // Eight-digit offset, five-digit length, "L01" and "00000" bring the line to 149 characters,
    // so a translation, when present, starts at column 150.
    line += Num(offset, 8) + Num(static_cast<long>(text.size()), 5) + "L01" + "00000";
    // Entries 3, 32, 61, … get a translation until MaxTranslations have been given.
    if (translations < MaxTranslations && n % 29 == 3) {
      ++translations;
      // The Greek headword naming this entry plus one more Greek word, or a generated phrase when
      // no Greek line names the entry.
      line += greekOf[n].empty() ? GreekPhrase(d, 0xEC) : greekOf[n] + cp1253::FromUtf8(", ") + d.Pick(GreekWords());
    }
    dict.EnglishLines.push_back(std::move(line));
    // Each description is followed by CRLF in the file, hence the 2; e.g. offset 513 with a
    // 400-byte text puts the next description at 915.
    offset += static_cast<long>(text.size()) + 2;
    dict.Descriptions.push_back(std::move(text));
  }
  return dict;
}

void WriteSyntheticDictionary(const SyntheticDictionary& d, const fs::path& folder) {
  fs::create_directories(folder / DataFolderName);
  auto scrambled = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    // Line numbers passed to ScrambleIndexLine are 1-based, matching the entry numbers.
    for (size_t n = 0; n < lines.size(); ++n) out.push_back(ScrambleIndexLine(static_cast<int>(n + 1), lines[n]));
    return out;
  };
  WriteTextLines(folder / MainIndexFileName, scrambled(d.EnglishLines));
  WriteTextLines(folder / MainGreekIndexFileName, scrambled(d.GreekLines));

  std::string plain = d.DescriptionHeader511 + "\r\n";
  for (const auto& text : d.Descriptions) plain += text + "\r\n";
  // Each byte is scrambled by its 1-based position in the whole file, so the file must be
  // assembled in full before this loop.
  for (size_t k = 0; k < plain.size(); ++k)
    plain[k] = static_cast<char>(ScrambleDescrByte(static_cast<long long>(k) + 1, static_cast<unsigned char>(plain[k])));
  // Binary mode keeps the CRLF pairs and scrambled bytes unchanged.
  std::FILE* f = std::fopen((folder / MainDescrFileName).c_str(), "wb");
  if (!f) throw std::runtime_error("Cannot create " + (folder / MainDescrFileName).string());
  const bool ok = std::fwrite(plain.data(), 1, plain.size(), f) == plain.size();
  // A short write or a failed close both throw, and the file may then remain partly written.
  if (std::fclose(f) != 0 || !ok) throw std::runtime_error("Cannot write " + (folder / MainDescrFileName).string());
}
