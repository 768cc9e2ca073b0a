#pragma once
// The read-only rich-text control of the windows: loads an RTF stream (or
// plain text), shows it with the document's fonts, sizes, styles, colours,
// alignment and tables, and gives its text, its selection, its RTF
// serialization, the clipboard copy and printing.
//
// Positions (SelStart, SelLength) count the characters of Text(): Windows-1253
// bytes with every paragraph break as CR LF, so a paragraph break counts as
// two (a Windows rich edit counts it as one). SelText() is always
// Text().substr(SelStart(), SelLength()); a position set between the CR and
// the LF of a break falls back to the CR.
#include <QTextEdit>
#include <cstdint>
#include <string>
#include <string_view>

#include "richtext/ContentTextLimit.h"
#include "richtext/RtfDocument.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/qt/QtRichDocument.h"

class QMimeData;
class QPrinter;

class RichTextControl : public QTextEdit {
  Q_OBJECT
 public:
  explicit RichTextControl(QWidget* parent = nullptr);

  // The PlainText property: when on, every stream loads as plain text.
  void SetPlainTextMode(bool on);
  bool PlainTextMode() const;

  // Replaces the whole content. True when read as RTF; otherwise the stream
  // was loaded as plain text (always so in plain-text mode), and Text() then
  // begins with the stream itself.
  bool LoadFromStream(std::string_view bytes);
  // Loads a file's bytes as LoadFromStream does. False, with the content left
  // as it was, when the file cannot be read, is no regular file or holds more
  // than `maxSize` bytes; LoadedAsRtf() tells how it read.
  bool LoadFromFile(const QString& path, std::uint64_t maxSize = MaxContentTextBytes);
  bool LoadedAsRtf() const;
  void Clear();  // empties the control

  std::string Text() const;     // Windows-1253, paragraphs separated by CR LF
  std::string SelText() const;  // the selection's plain text
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int start);    // caret there, nothing selected
  void SetSelLength(int length);  // selects from SelStart(); negative goes backwards
  void SelectAll();

  // The RTF serialization of the whole document / of the selection:
  // Windows-1253 as \'hh, \ansicpg1253, font table with \fcharset, colour
  // table, sizes as \fs.
  std::string SaveRtf() const;
  std::string SelectionRtf() const;

  // The selection as "text/rtf" (and "application/rtf") and as plain text
  // (line ends as LF, as Linux programs expect). Nothing when no selection.
  // Characters that Windows-1253 lacks are '?' in Text() and SelText(), but
  // the view shows them and both copies carry them as they are (the RTF as
  // \uN).
  void CopyToClipboard() const;

  // Prints the document on `printer`, the page layout being the document's
  // own; `title` names the print job. False when the printer cannot print.
  bool Print(QPrinter& printer, const QString& title);

  const rtf::Document& Model() const { return doc_; }

 signals:
  void SelectionChanged();  // every change of selection or caret

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData*) const override { return false; }
  void insertFromMimeData(const QMimeData*) override {}

 private:
  void Show();
  void NoteSelection();
  rtf::WriterDefaults Defaults() const;
  std::size_t ClampText(long long pos) const;

  rtf::Reader reader_;
  rtf::Document doc_;
  rtf::PositionMap map_;
  bool plainMode_ = false;
  bool rebuilding_ = false;
  int lastStart_ = 0;
  int lastLength_ = 0;
};
