#include "data/search/DescriptionSearch.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "data/FileSizeLimits.h"
#include "data/Scramblers.h"
#include "data/SearchKeys.h"
#include "data/UserIndexOrder.h"
#include "data/search/DescriptionFile.h"
#include "platform/RegularFile.h"
#include "richtext/RichTextBuffer.h"

namespace {

// `length` bytes at 0-based `offset`, of which at most MaxDescriptionBytes
// are used; false when the stretch does not lie inside the file.
bool Stretch(std::string_view file, long long offset, long long length, std::string_view& out) {
  if (offset < 0 || length < 0) return false;
  const auto size = static_cast<long long>(file.size());
  if (offset > size || length > size - offset) return false;
  out = file.substr(static_cast<size_t>(offset),
                                      static_cast<size_t>(std::min<long long>(length, MaxDescriptionBytes)));
  return true;
}

// Rows per block: the threads share the table in blocks of this many, and
// the caller is asked whether to go on before each block it takes.
constexpr size_t RowsPerCheck = 256;

}  // namespace

std::string FullTextNeedle(std::string_view word, bool greekMode) {
  return greekMode ? FoldGreek(word) : LowerAZ(word);
}

size_t AdditionPieces(std::string_view item) { return item.size() % 13 == 0 ? item.size() / 13 : 0; }

bool ParseAdditionItem(std::string_view item, long long& offset, long long& length, size_t piece) {
  if (item.size() < 13 * (piece + 1)) return false;
  item = item.substr(13 * piece, 13);
  auto digits = [&item](size_t from, size_t count, long long& out) {
    out = 0;
    bool any = false;
    for (size_t i = from; i < from + count; ++i) {
      const char c = item[i];
      if (c == ' ' && !any) continue;
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
      any = true;
    }
    return any;
  };
  return digits(0, 8, offset) && digits(8, 5, length) && offset >= 1;
}

namespace {

// What one search shares between its threads; nothing in it changes.
struct Job {
  const EntryTables& tables;
  const std::vector<std::string>& additions;
  std::string_view main, custom;
  bool customOpen;
  bool customRefused;  // there, but not read: its texts count as unread
  std::string_view needle;
  bool greekMode;
  std::string prefix;  // the header line
};

// The hits of one block of rows, in table order.
struct Block {
  size_t first = 0, last = 0;  // rows [first, last)
  std::vector<ListRow> rows;
  bool done = false;   // searched to its end
  int unreadable = 0;  // rows of it with a text that could not be read
};

// Each thread's own reusable buffers.
struct Worker {
  RichTextBuffer buffer;
  std::string document, key;
  explicit Worker(const std::string& prefix) { buffer.SetPrefix(prefix); }
};

// How much of an entry's text could be read.
enum class TextRead {
  Whole,
  WithoutAddition,  // the entry's own description, its addition left out
  Nothing,          // the row is passed over
};

// The document's second line for one entry, without its closing "}" and
// line end. An addition that cannot be read leaves out the addition only, as
// the display does.
TextRead EntryText(const Job& job, const TEntryRec& e, std::string& text) {
  std::string_view bytes;
  text.clear();
  switch (e.Kind) {
    case 'L':
    case 'A':
      if (!Stretch(job.main, e.DescrOffset, e.DescrLength, bytes)) return TextRead::Nothing;
      UnscrambleDescrTextInto(static_cast<long long>(e.DescrOffset) + 1, bytes, text);
      text += ' ';
      if (e.Kind == 'A' && job.customRefused) return TextRead::WithoutAddition;
      if (e.Kind == 'A' && job.customOpen) {
        const std::string_view item = e.AdditionIndex >= 0 && static_cast<size_t>(e.AdditionIndex) < job.additions.size()
                                          ? std::string_view(job.additions[static_cast<size_t>(e.AdditionIndex)])
                                          : std::string_view();
        const size_t pieces = AdditionPieces(item), before = text.size();
        if (pieces == 0) return TextRead::WithoutAddition;
        for (size_t i = 0; i < pieces; ++i) {
          long long offset = 0, length = 0;
          if (!ParseAdditionItem(item, offset, length, i) || !Stretch(job.custom, offset - 1, length, bytes)) {
            text.resize(before);
            return TextRead::WithoutAddition;
          }
          if (i > 0) text += AdditionPieceBreak;
          text += ScrambleUserText(bytes, true);
        }
        text += ' ';
      }
      return TextRead::Whole;
    case 'C':
      if (!job.customOpen) return job.customRefused && e.DescrLength > 0 ? TextRead::Nothing : TextRead::Whole;
      if (!Stretch(job.custom, static_cast<long long>(e.DescrOffset) - 1, e.DescrLength, bytes))
        return TextRead::Nothing;
      text += ScrambleUserText(bytes, true);
      text += ' ';
      return TextRead::Whole;
    default:
      return TextRead::Whole;
  }
}

void SearchBlock(const Job& job, Worker& w, Block& b) {
  const auto& rows = job.tables.EntryTable;
  for (size_t row = b.first; row < b.last; ++row) {
    const TEntryRec& e = rows[row];
    const TextRead read = EntryText(job, e, w.document);
    if (read != TextRead::Whole) ++b.unreadable;
    if (read == TextRead::Nothing) continue;
    w.document += "}\r\n";
    w.buffer.LoadWithPrefix(w.document);
    if (job.greekMode)
      GreekSearchKeyInto(w.buffer.Text(), false, w.key);
    else
      EnglishSearchKeyInto(w.buffer.Text(), false, w.key);
    if (ContainsWholeWord(w.key, job.needle))
      b.rows.push_back({e.Kind == 'C' ? e.Headword + " *" : e.Headword, static_cast<int>(row)});
  }
  b.done = true;
}

// A needle with a character that keys never hold is never found: the
// punctuation that keys drop, and in Greek also the Latin letters.
bool NeverInKey(std::string_view needle, bool greekMode) {
  const std::string_view punctuation = KeyFoldFrom.substr(43);
  for (unsigned char c : needle) {
    if (punctuation.find(static_cast<char>(c)) != std::string_view::npos) return true;
    if (greekMode && c >= 'a' && c <= 'z') return true;
  }
  return false;
}

unsigned HelperThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return n > 1 ? std::min(n - 1, 3u) : 0u;
}

}  // namespace

FullTextFiles::FullTextFiles(const FullTextSources& sources)
    : header_(sources.Header),
      main_(Map(sources.MainFile)),
      custom_(sources.HeldCustom && sources.HeldCustom->File
                  ? Map(*sources.HeldCustom->File, sources.HeldCustom->Status)
                  : Map(sources.CustomFile)) {}

FullTextFiles::~FullTextFiles() {
  for (const Mapping* m : {&main_, &custom_})
    if (m->data) ::munmap(const_cast<char*>(m->data), m->size);
}

// The whole file, mapped read-only: a search takes every description out of
// that one view. Only a regular file no larger than a description file can
// be is mapped.
FullTextFiles::Mapping FullTextFiles::Map(const std::string& path) {
  if (path.empty()) return {};
  RegularFile file;
  const RegularFileStatus status = file.Open(path, MaxDescriptionFileBytes);
  return Map(file, status);
}

FullTextFiles::Mapping FullTextFiles::Map(const RegularFile& file, RegularFileStatus status) {
  Mapping m;
  // A file that is there but is not read is no missing one.
  m.refused = status != RegularFileStatus::Ok && status != RegularFileStatus::Missing;
  if (status != RegularFileStatus::Ok || !file.IsOpen()) return m;
  // As large as it is now: a file held open since is mapped whole.
  struct stat st {};
  if (::fstat(file.Fd(), &st) != 0 || st.st_size < 0 ||
      static_cast<std::uint64_t>(st.st_size) > MaxDescriptionFileBytes) {
    m.refused = true;
    return m;
  }
  m.size = static_cast<size_t>(st.st_size);
  if (m.size == 0) {
    m.open = true;
    return m;
  }
  void* p = ::mmap(nullptr, m.size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.Fd(), 0);
  if (p != MAP_FAILED) {
    m.data = static_cast<const char*>(p);
    m.open = true;
  } else {
    m.size = 0;
    m.refused = true;
  }
  return m;
}

FullTextResult SearchDescriptions(const EntryTables& tables, const std::vector<std::string>& additions,
                                  const FullTextSources& sources, std::string_view needle, bool greekMode,
                                  const std::function<bool()>& keepGoing) {
  const FullTextFiles files(sources);
  return SearchDescriptions(tables, additions, files, needle, greekMode, keepGoing);
}

FullTextResult SearchDescriptions(const EntryTables& tables, const std::vector<std::string>& additions,
                                  const FullTextFiles& files, std::string_view needle, bool greekMode,
                                  const std::function<bool()>& keepGoing) {
  FullTextResult result;
  if (!files.MainOpen()) return result;
  result.MainOpened = true;
  if (needle.empty() || NeverInKey(needle, greekMode)) return result;
  const Job job{tables, additions, files.Main(), files.Custom(), files.CustomOpen(),
                files.CustomRefused(), needle, greekMode, files.Header() + "\r\n"};

  // The rows up to the first empty one, in blocks that the threads take in
  // turn; the calling thread takes its share and asks keepGoing between blocks.
  const auto& rows = tables.EntryTable;
  size_t end = 1;
  while (end < rows.size() && rows[end].Number != 0) ++end;
  std::vector<Block> blocks;
  for (size_t first = 1; first < end; first += RowsPerCheck)
    blocks.push_back(Block{first, std::min(end, first + RowsPerCheck), {}, false, 0});

  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  // An error in any thread (no memory, or one thrown by keepGoing) ends the
  // search; it reaches the caller once every helper has been joined, since a
  // thread left running would take the program down.
  std::mutex errorLock;
  std::exception_ptr error;
  auto work = [&](bool asks) {
    try {
      Worker w(job.prefix);
      for (;;) {
        if (stop.load(std::memory_order_relaxed)) return;
        if (asks && keepGoing && !keepGoing()) {
          stop = true;
          return;
        }
        const size_t k = next.fetch_add(1);
        if (k >= blocks.size()) return;
        SearchBlock(job, w, blocks[k]);
      }
    } catch (...) {
      stop = true;
      const std::lock_guard<std::mutex> hold(errorLock);
      if (!error) error = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  if (blocks.size() > 1) {
    const unsigned n = std::min<size_t>(HelperThreads(), blocks.size() - 1);
    for (unsigned t = 0; t < n; ++t) {
      try {
        helpers.emplace_back(work, false);
      } catch (const std::system_error&) {
        break;  // no thread to be had: the calling thread does it all
      }
    }
  }
  work(true);
  for (std::thread& t : helpers) t.join();
  if (error) std::rethrow_exception(error);

  for (Block& b : blocks) {
    if (!b.done) {
      result.Stopped = true;
      break;
    }
    result.Unreadable += b.unreadable;
    for (ListRow& r : b.rows) {
      if (static_cast<int>(result.Rows.size()) >= MaxFullTextHits) return result;
      result.Rows.push_back(std::move(r));
    }
  }
  return result;
}
