// Figures: selecting a figure reference in the description opens the
// entry's picture in the viewer, which fits itself to it and closes at a
// click; on our own small dictionary and on the bundled one.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>

#include "window/FigFormU.h"

#include "tests/DamagedPictures.h"
#include "tests/window/WindowFixture.h"

namespace fs = std::filesystem;
using wf::W;

namespace {

using wf::Save;

// Fills a w by h BMP with one colour and draws a white line across its middle row; a failed save
// fails the calling test, since QVERIFY returns only from this helper.
void WritePicture(const std::string& path, int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  for (int x = 0; x < w; ++x) img.setPixelColor(x, h / 2, Qt::white);
  QVERIFY(img.save(QString::fromStdString(path), "BMP"));
}

// What a selection opened: the viewer's picture file and size, and whether
// a click on the picture closed it.
struct Opened {
  bool any = false;
  std::string file;
  QSize size;
  bool closedByClick = false;
};

// The single-shot timer is queued before the selection changes: if the selection opens the viewer
// modally, the timer fires inside its event loop, records the viewer, optionally saves a
// screenshot, clicks the picture at (5,5) and rejects it if the click left it open, so Select
// always returns.
Opened Select(TMainLex& w, size_t start, size_t length, const char* screenshot = nullptr) {
  Opened o;
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<TFigForm*>(QApplication::activeModalWidget());
    if (!f) return;
    o.any = true;
    o.file = f->FigFileName;
    o.size = f->size();
    if (screenshot) Save(f, screenshot);
    QTest::mouseClick(f->FigImage, Qt::LeftButton, {}, QPoint(5, 5));
    o.closedByClick = !f->isVisible();
    // Rejecting ends the modal loop when the click failed to, so a failing case reports instead of
    // hanging.
    if (f->isVisible()) f->reject();
  });
  w.Description_Text->SetSelStart(static_cast<int>(start));
  w.Description_Text->SetSelLength(static_cast<int>(length));
  QCoreApplication::processEvents();  // the timer, when nothing opened
  return o;
}

}  // namespace

class FigureTest : public QObject {
  Q_OBJECT

  std::unique_ptr<wf::Dictionary> dict;
  // Entry indices returned by AddEntry; damaged also names its picture file.
  int anchor = 0, chain = 0, damaged = 0;

  std::unique_ptr<TMainLex> Open() {
    dict = std::make_unique<wf::Dictionary>();
    // The anchor's description holds a reference with a digit, one without, and the bare word with
    // no braces, which the selection cases below pick apart.
    anchor = dict->AddEntry("anchor", "", "Βλέπε {Σχήμα 2} και {Σχήμα}. Σχήμα χωρίς αγκύλη.");
    chain = dict->AddEntry("chain", "", "Δες {Σχήμα}.");
    damaged = dict->AddEntry("damaged", "", "Δες {Σχήμα}.");
    const std::string content = dict->Root() + "content/";
    fs::create_directories(content);
    // With anchor's Number set to 123 below, "{Σχήμα 2}" is expected to open fig1232.bmp (120×80)
    // and "{Σχήμα}" fig123.bmp (90×40); no picture is written for chain, and damaged's file holds
    // bytes that are no bitmap.
    WritePicture(content + "fig1232.bmp", 120, 80, QColor(0x20, 0x60, 0xA0));
    WritePicture(content + "fig123.bmp", 90, 40, QColor(0xA0, 0x30, 0x20));
    std::ofstream(content + "fig" + std::to_string(damaged) + ".bmp", std::ios::binary) << "BM not a bitmap";
    auto w = dict->Open();
    // Number is set on the table the window loaded, after Open, so the anchor's figures are named
    // after 123 rather than after its index.
    w->Tables.EntryTable[static_cast<size_t>(anchor)].Number = 123;
    return w;
  }

  void Show(TMainLex& w, const char* headword) {
    // The field is cleared so typing starts fresh; a non-empty label below proves the headword was
    // found.
    w.Entry_Text->SetText("");
    wf::Type(&*w.Entry_Text, QString::fromUtf8(headword));
    QVERIFY(!w.Entry_Label->text().isEmpty());
  }

 private slots:
  // A damaged picture opens nothing, however it is damaged, and never
  // hangs the window; a whole one in its place opens again.
  void damagedPicturesOpenNothing() {
    auto w = Open();
    const std::string file = "content/fig" + std::to_string(damaged) + ".bmp";
    Show(*w, "damaged");
    const size_t at = w->Description_Text->Text().find(W("{Σχήμα}"));
    QVERIFY(at != std::string::npos);
    // Each case rewrites the same file under the entry already shown; the selection length goes
    // back to 0 after each so the next case starts from a caret.
    for (const damaged::Case& c : damaged::Cases()) {
      fs::remove_all(file);
      c.make(file);
      QVERIFY2(!Select(*w, at, W("{Σχήμα}").size()).any, c.what);
      w->Description_Text->SetSelLength(0);
    }
    fs::remove_all(file);
    damaged::WriteBytes(file, damaged::WholeBitmap(40, 30));
    const Opened o = Select(*w, at, W("{Σχήμα}").size());
    QVERIFY(o.any);
    // The viewer adds 2 pixels on each side: a 40×30 picture gives 44×34.
    QCOMPARE(o.size, QSize(44, 34));
  }

  void selectionsThatOpenTheEntrysFigure() {
    auto w = Open();
    Show(*w, "anchor");
    const std::string text = w->Description_Text->Text();
    const size_t two = text.find(W("{Σχήμα 2}")), plain = text.find(W("{Σχήμα}"));
    // Offsets and lengths are all taken from W applied to each piece, the same form as the text
    // they index.
    const size_t ref2 = W("{Σχήμα 2}").size(), ref = W("{Σχήμα}").size(), word = W("Σχήμα").size();
    struct Case {
      const char* what;
      size_t start, length;
      const char* file;
    } cases[] = {
        {"the whole reference with its digit", two, ref2, "content/fig1232.bmp"},
        {"the word alone in it", two + 1, word, "content/fig1232.bmp"},
        {"the reference short of its brace", two, ref2 - 1, "content/fig1232.bmp"},
        {"the reference short of three", two, ref2 - 3, "content/fig1232.bmp"},
        {"a reference without a digit", plain, ref, "content/fig123.bmp"},
        {"past the closing brace", two, ref2 + 2, "content/fig123.bmp"},
    };
    // Shortened selections still open the digit's picture, while running two past the closing
    // brace opens fig123.bmp instead.
    for (const Case& c : cases) {
      // Only the first case saves a screenshot: &c == cases holds for the array's first element
      // alone.
      const Opened o = Select(*w, c.start, c.length, &c == cases ? "figure.png" : nullptr);
      QVERIFY2(o.any, c.what);
      QCOMPARE(o.file, std::string(c.file));
      // Viewer size is picture plus 4 in each direction: 120×80 gives 124×84, 90×40 gives 94×44.
      QCOMPARE(o.size, std::string(c.file) == "content/fig1232.bmp" ? QSize(124, 84) : QSize(94, 44));
      QVERIFY2(o.closedByClick, c.what);
    }
    // No viewer may be left open once all cases have run.
    QVERIFY(!QApplication::activeModalWidget());
  }

  void selectionsThatOpenNothing() {
    auto w = Open();
    Show(*w, "anchor");
    const std::string text = w->Description_Text->Text();
    const size_t two = text.find(W("{Σχήμα 2}")), bare = text.find(W("Σχήμα χωρίς"));
    const size_t word = W("Σχήμα").size();
    struct Case {
      const char* what;
      size_t start, length;
    } cases[] = {
        {"a caret move", two + 2, 0},
        {"the word with a blank after it", bare, word + 1},
        {"a text longer than the word without the brace", bare - 2, word + 4},
        {"part of the word", two + 1, word - 1},
    };
    // A caret move, a trailing blank, a span starting two before the bare word, and a partial word
    // each open nothing.
    for (const Case& c : cases) QVERIFY2(!Select(*w, c.start, c.length).any, c.what);

    // A missing picture and one that is no bitmap: nothing opens.
    for (const char* headword : {"chain", "damaged"}) {
      Show(*w, headword);
      const size_t at = w->Description_Text->Text().find(W("{Σχήμα}"));
      QVERIFY2(!Select(*w, at, W("{Σχήμα}").size()).any, headword);
    }
    // No row selected.
    Show(*w, "anchor");
    // With no row selected the same reference that opened before must open nothing.
    w->Entries_List->SetItemIndex(-1);
    QVERIFY(!Select(*w, two, W("{Σχήμα 2}").size()).any);
  }

  // Copying the whole description selects it for a moment; that is no
  // selection of the user's and opens no figure, though the text holds
  // references to pictures that exist.
  void copyingTheWholeDescriptionOpensNoFigure() {
    auto w = Open();
    Show(*w, "anchor");
    // The description is focused first, and FocusedControl confirms it, so the copy below starts
    // from this control.
    w->Description_Text->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(w->FocusedControl(), std::string("DESCRIPTION_TEXT"));
    // This selection does open a figure here, so the absence after the copy is due to the copy and
    // not to the text.
    QVERIFY(Select(*w, w->Description_Text->Text().find(W("{Σχήμα}")), W("{Σχήμα}").size()).any);
    w->Description_Text->SetSelLength(0);
    bool opened = false;
    // The watcher records any viewer the copy opens and rejects it, so the test fails instead of
    // hanging.
    QTimer::singleShot(0, [&] {
      if (auto* f = qobject_cast<TFigForm*>(QApplication::activeModalWidget())) {
        opened = true;
        f->reject();
      }
    });
    w->Copy_ButtonClick();
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    // Text from after the references reaches the clipboard, so the whole description was copied.
    QVERIFY(QGuiApplication::clipboard()->text().contains(QString::fromUtf8("χωρίς αγκύλη")));
  }

  void theViewerFitsItsPictureAndClosesAtAnyClick() {
    QTemporaryDir dir;
    const std::string pic = dir.path().toStdString() + "/p.bmp";
    WritePicture(pic, 40, 30, Qt::darkGreen);
    // Each pass makes a fresh viewer and clicks, at (1,1), the form, its panel or its image in
    // turn; every one must close it with mrCancel.
    for (int target = 0; target < 3; ++target) {
      TFigForm f;
      f.FigFileName = pic;
      f.show();
      QCOMPARE(f.size(), QSize(44, 34));
      QCOMPARE(f.FigPanel->size(), QSize(44, 34));
      // The image sits 2 pixels in on each side of the 44×34 panel.
      QCOMPARE(f.FigImage->geometry(), QRect(2, 2, 40, 30));
      QWidget* on[] = {&f, f.FigPanel, f.FigImage};
      QTest::mouseClick(on[target], Qt::LeftButton, {}, QPoint(1, 1));
      QVERIFY2(!f.isVisible(), std::to_string(target).c_str());
      QCOMPARE(f.GetModalResult(), int(mrCancel));
    }
    TFigForm missing;
    missing.FigFileName = dir.path().toStdString() + "/none.bmp";
    missing.show();
    // A picture that cannot be read leaves the viewer at this fixed size.
    QCOMPARE(missing.size(), QSize(688, 446));
  }

  void everyBundledFigureReferenceOpens() {
    // The test is skipped unless the distribution folder given at build time holds both
    // Data/Norvika.tbo and content.
    const fs::path medium = NORVIKA_MEDIUM_DIR;
    if (!fs::exists(medium / "Data" / "Norvika.tbo") || !fs::exists(medium / "content"))
      QSKIP("the distribution folder is not assembled");
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // The window runs on a copy in a temporary folder, made current after the process state is
    // reset so the new window reads its files from there.
    fs::copy(medium / "Data", root / "Data", fs::copy_options::recursive);
    fs::copy(medium / "content", root / "content", fs::copy_options::recursive);
    wf::ResetProcessState();
    QDir::setCurrent(dir.path());
    auto w = std::make_unique<TMainLex>();
    w->show();
    w->WholeLex_ButtonClick();

    std::map<std::string, int> opened;
    int references = 0;
    const std::string open = W("{Σχήμα");
    for (int r = 0; r < w->Entries_List->Count(); ++r) {
      w->Entries_List->SetItemIndex(r);
      w->Entries_ListClick();
      const std::string text = w->Description_Text->Text();
      // Each "{Σχήμα" opening is selected up to its closing brace; the search then resumes one
      // byte further to find the next.
      for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t end = text.find('}', at);
        QVERIFY(end != std::string::npos);
        ++references;
        const Opened o = Select(*w, at, end + 1 - at, references == 1 ? "figure-bundled.png" : nullptr);
        QVERIFY2(o.any, qPrintable(QString::fromStdString(w->Entries_List->Item(r))));
        const QImage picture(QString::fromStdString(o.file));
        // The viewer must fit each bundled picture exactly, 4 pixels larger than the image QImage
        // reads from the same file.
        QCOMPARE(o.size, picture.size() + QSize(4, 4));
        ++opened[o.file];
      }
    }
    // At least one reference must exist, or the check of every picture below would prove nothing
    // about the selections.
    QVERIFY(references > 0);
    // Every bundled figure picture belongs to a reference.
    for (const auto& f : fs::directory_iterator(root / "content"))
      if (f.path().extension() == ".bmp" && f.path().filename().string().rfind("fig", 0) == 0)
        QVERIFY2(opened.count("content/" + f.path().filename().string()), f.path().filename().c_str());
  }
};

QTEST_MAIN(FigureTest)
#include "FigureTest.moc"
