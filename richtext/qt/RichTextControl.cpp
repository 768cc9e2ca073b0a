/*
 * Shows the document model in a read-only QTextEdit. doc_ holds the text and formatting loaded
 * through reader_, and Show lays it out again into the widget's QTextDocument and rebuilds map_,
 * so every change to doc_ must be followed by Show. Selection positions are exposed as byte
 * offsets into doc_.text by mapping the Qt cursor through map_. Saving, copying and drag data go
 * through the RTF writer, with the widget's font as the defaults.
 */
#include "richtext/qt/RichTextControl.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/RegularFile.h"
#include "platform/qt/QtText.h"
#include "richtext/RtfWriter.h"

RichTextControl::RichTextControl(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setAcceptRichText(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  document()->setDocumentMargin(2);
  connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextControl::NoteSelection);
  connect(this, &QTextEdit::selectionChanged, this, &RichTextControl::NoteSelection);
  // This lays out the empty document so that map_ and the selection are valid from the start.
  Show();
}

void RichTextControl::SetPlainTextMode(bool on) { plainMode_ = on; }
bool RichTextControl::PlainTextMode() const { return plainMode_; }

bool RichTextControl::LoadFromStream(std::string_view bytes) {
  // The bool LoadDocument returns is not needed here, because doc_.loadedAsRtf carries the same
  // answer.
  rtf::LoadDocument(reader_, bytes, plainMode_, doc_);
  Show();
  return doc_.loadedAsRtf;
}

// Returns false only when the file cannot be read, and then the shown content is left as it was. A
// file that is read always loads, as RTF or as plain text.
bool RichTextControl::LoadFromFile(const QString& path, std::uint64_t maxSize) {
  std::string bytes;
  if (ReadRegularFile(QFile::encodeName(path).toStdString(), bytes, maxSize) != RegularFileStatus::Ok) return false;
  LoadFromStream(bytes);
  return true;
}

bool RichTextControl::LoadedAsRtf() const { return doc_.loadedAsRtf; }

void RichTextControl::Clear() {
  doc_.Clear();
  Show();
}

void RichTextControl::Show() {
  // Clearing and refilling the document moves the cursor and fires its signals; rebuilding_
  // silences NoteSelection until the single call at the end.
  rebuilding_ = true;
  QTextDocument* d = document();
  d->setDefaultFont(font());
  rtf::LayOut(doc_, *d, map_);
  QTextCursor c(d);
  setTextCursor(c);
  rebuilding_ = false;
  NoteSelection();
}

void RichTextControl::NoteSelection() {
  if (rebuilding_) return;
  const int s = SelStart(), l = SelLength();
  // Cursor moves that map to the same text position, such as within a paragraph break, emit
  // nothing.
  if (s == lastStart_ && l == lastLength_) return;
  lastStart_ = s;
  lastLength_ = l;
  emit SelectionChanged();
}

std::string RichTextControl::Text() const { return doc_.text; }

std::string RichTextControl::SelText() const {
  return doc_.text.substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
}

int RichTextControl::SelStart() const {
  // The map's result is clamped to the text size, and SelLength is computed from this same start.
  return static_cast<int>(std::min(map_.ToText(textCursor().selectionStart()), doc_.text.size()));
}

int RichTextControl::SelLength() const {
  const std::size_t end = std::min(map_.ToText(textCursor().selectionEnd()), doc_.text.size());
  return static_cast<int>(end - static_cast<std::size_t>(SelStart()));
}

// For example, -5 gives 0, and a position beyond the text gives its size.
std::size_t RichTextControl::ClampText(long long pos) const {
  return static_cast<std::size_t>(std::clamp<long long>(pos, 0, static_cast<long long>(doc_.text.size())));
}

void RichTextControl::SetSelStart(int start) {
  QTextCursor c = textCursor();
  c.setPosition(map_.ToQt(ClampText(start)));
  setTextCursor(c);
}

void RichTextControl::SetSelLength(int length) {
  const long long start = SelStart();
  QTextCursor c = textCursor();
  c.setPosition(map_.ToQt(ClampText(start)));
  // The anchor stays at the start, so a negative length selects backwards: start 10 with length -3
  // selects bytes 7 to 10.
  c.setPosition(map_.ToQt(ClampText(start + length)), QTextCursor::KeepAnchor);
  setTextCursor(c);
}

void RichTextControl::SelectAll() { selectAll(); }

rtf::WriterDefaults RichTextControl::Defaults() const {
  rtf::WriterDefaults d;
  const QFont f = font();
  d.fontName = FromQ(f.family());
  double points = f.pointSizeF();
  // A font sized in pixels is converted at 96 per inch: 16 px gives 12 pt, which rounds to 24
  // half-points, with 2 as the minimum.
  if (points <= 0) points = f.pixelSize() * 72.0 / 96.0;
  d.halfPoints = std::max(2, static_cast<int>(points * 2 + 0.5));
  return d;
}

std::string RichTextControl::SaveRtf() const { return rtf::SaveRtf(doc_, Defaults()); }

std::string RichTextControl::SelectionRtf() const {
  const std::size_t s = static_cast<std::size_t>(SelStart());
  return rtf::SaveRtfRange(doc_, s, s + static_cast<std::size_t>(SelLength()), Defaults());
}

// The same RTF bytes go under two MIME types. The plain text is rebuilt as UTF-16 from the
// document, including characters the code page lacks, with CR LF turned into LF.
QMimeData* RichTextControl::createMimeDataFromSelection() const {
  auto* m = new QMimeData;
  const std::string rtfText = SelectionRtf();
  const QByteArray rtfBytes(rtfText.data(), static_cast<qsizetype>(rtfText.size()));
  m->setData(QStringLiteral("text/rtf"), rtfBytes);
  m->setData(QStringLiteral("application/rtf"), rtfBytes);
  const std::size_t s = static_cast<std::size_t>(SelStart());
  const std::u16string text = doc_.UnicodeText(s, s + static_cast<std::size_t>(SelLength()));
  QString plain = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m->setText(plain);
  return m;
}

void RichTextControl::CopyToClipboard() const {
  if (SelLength() <= 0) return;
  // Nothing is copied for an empty selection; the clipboard takes ownership of the new QMimeData.
  QApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

bool RichTextControl::Print(QPrinter& printer, const QString& title) {
  printer.setDocName(title);
  if (!printer.isValid()) return false;
  // Prints the laid-out QTextDocument. The result is false when the printer is invalid or ends in
  // the Error or Aborted state.
  document()->print(&printer);
  return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}
