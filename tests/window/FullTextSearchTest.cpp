// The full-text search through the main window: the dialog, the word typed
// into it, the hits in the entry list, the language the word sets, and a
// close of the window while the search runs.
#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <functional>

#include "platform/qt/ScreenCursor.h"
#include "window/MessageFormU.h"

#include "tests/window/MessageBoxWatch.h"
#include "tests/window/WindowFixture.h"

using wf::W;

namespace {

QString Q(std::string_view cp) { return QString::fromStdString(cp1253::ToUtf8(cp)); }

using wf::Save;

// Installed on the open dialog: the next show of it is the search running.
struct ShowWatch : QObject {
  std::function<void()> onSecondShow;
  int shows = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show && ++shows == 1 && onSecondShow) onSecondShow();
    return false;
  }
};

}  // namespace

class FullTextSearchTest : public QObject {
  Q_OBJECT

  std::unique_ptr<wf::Dictionary> dict;
  int seaman = 0, openSea = 0, vessel = 0, hull = 0, mine = 0, hyphen = 0;

  std::unique_ptr<TMainLex> Open() {
    dict = std::make_unique<wf::Dictionary>();
    seaman = dict->AddEntry("seaman", "ναύτης", "A seaman serves on a ship.");
    openSea = dict->AddEntry("open sea", "ανοιχτή θάλασσα", "The open SEA, far from land.");
    vessel = dict->AddEntry("vessel", "πλοίο", "Κάθε πλοίο μεταφοράς.");
    hull = dict->AddEntry("hull", "", "The body of a ship.");
    dict->AddAddition(hull, "Το κύτος μου, μετά από δεξαμενισμό.");
    mine = dict->AddEntry("my buoy", "", "Δική μου σημαδούρα στη θάλασσα.", 'C');
    hyphen = dict->AddEntry("sea-water", "", "Cooled by sea-water pumps.");
    return dict->Open();
  }

  // Runs the command: types `word` into the dialog and presses `key` there
  // (Enter or Escape). `whileRunning` is called when the search starts.
  void Search(TMainLex& w, const QString& word, int key = Qt::Key_Return, std::function<void()> whileRunning = {},
              const char* screenshot = nullptr) {
    bool seen = false, emptyAndFocused = false;
    ShowWatch watch;
    watch.onSecondShow = whileRunning;
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
      if (!form) return;
      seen = true;
      form->installEventFilter(&watch);
      emptyAndFocused = form->DescrSearch_Edit->text().isEmpty() && form->focusWidget() == form->DescrSearch_Edit;
      // Typed keys go through the active keyboard layout; the word is given as it reads.
      form->DescrSearch_Edit->setText(word);
      if (screenshot) Save(form, screenshot);
      QTest::keyClick(form->DescrSearch_Edit, static_cast<Qt::Key>(key));
      if (form->isVisible()) form->reject();  // never leave the test hanging in the dialog
    });
    w.DescrSearch_Button->click();
    QVERIFY(seen);
    QVERIFY(emptyAndFocused);
  }

  QStringList Rows(TMainLex& w) {
    QStringList rows;
    for (int i = 0; i < w.Entries_List->Count(); ++i) rows << Q(w.Entries_List->Item(i));
    return rows;
  }

 private slots:
  // The dialog the entry point makes has its controls only once shown, and
  // shown it is the dialog the search command makes.
  void theStartUpDialogMakesItsControlsWhenShown() {
    TMessageForm late{StartupInstance{}};
    QCOMPARE(late.objectName(), QStringLiteral("MessageForm"));
    QVERIFY(late.DescrSearch_Edit == nullptr);
    late.show();
    QVERIFY(late.DescrSearch_Edit != nullptr);
    TMessageForm f;
    f.show();
    QCOMPARE(late.size(), f.size());
    QCOMPARE(late.windowTitle(), f.windowTitle());
    QCOMPARE(late.windowFlags(), f.windowFlags());
    QCOMPARE(wf::ChildGeometries(&late), wf::ChildGeometries(&f));
  }

  void theDialogAsItOpens() {
    auto w = Open();
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
      QVERIFY(form);
      auto closer = qScopeGuard([form] { form->BitBtn2->click(); });
      QCOMPARE(form->size(), QSize(239, 158));
      QCOMPARE(form->DescrSearch_Edit->geometry(), QRect(72, 36, 137, 21));
      QCOMPARE(form->BitBtn1->text(), QStringLiteral("ΟΚ"));
      QCOMPARE(form->BitBtn2->text(), QStringLiteral("Άκυρο"));
      QVERIFY(form->BitBtn1->isDefault());
      QVERIFY(form->Memo1->isReadOnly());
      QCOMPARE(form->Memo1->toPlainText(),
               QStringLiteral("Η αναζήτηση αυτή ίσως χρειαστεί\nμερικά λεπτά για να ολοκληρωθεί."));
      QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
    });
    w->DescrSearch_Button->click();
  }

  void cancelChangesNothingButFocusAndCursor() {
    auto w = Open();
    wf::Type(w->Entry_Text, QStringLiteral("sea"));
    const QStringList before = Rows(*w);
    QVERIFY(!before.isEmpty());
    Search(*w, QStringLiteral("ship"), Qt::Key_Escape);
    QCOMPARE(Rows(*w), before);
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("sea"));
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());
    QVERIFY(!w->SuppressingTextChange());
  }

  void englishWholeWordsListedInTableOrder() {
    auto w = Open();
    Search(*w, QStringLiteral("  Ship"), Qt::Key_Return, {}, "fulltext-dialog.png");
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("Ship"));
    QCOMPARE(Rows(*w), QStringList({"seaman", "hull"}));
    QCOMPARE(w->EntryIndexRows(), (std::vector<std::string>{std::to_string(seaman), std::to_string(hull)}));
    QCOMPARE(w->Entries_List->ItemIndex(), -1);
    QVERIFY(w->Entry_Label->text().isEmpty());
    QVERIFY(w->Tolvadra_Image->isVisible());
    QVERIFY(!w->IsGreekMode());
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());
    QVERIFY(!w->SuppressingTextChange());
    QVERIFY(w->Entry_Text->hasFocus() || !QApplication::focusWidget());

    Search(*w, QStringLiteral("sea"));  // not inside "seaman", not in "sea-water" (a hyphen joins)
    QCOMPARE(Rows(*w), QStringList({"open sea"}));
    Search(*w, QStringLiteral("sea-water"));
    QCOMPARE(Rows(*w), QStringList());
    Search(*w, QStringLiteral("seawater"));
    QCOMPARE(Rows(*w), QStringList({"sea-water"}));
    Save(w.get(), "fulltext-result.png");
  }

  void greekWordSwitchesTheLanguageAndListsEnglishHeadwords() {
    auto w = Open();
    Search(*w, QStringLiteral("ΠΛΟΙΟ"));
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("ΠΛΟΙΟ"));
    QVERIFY(w->IsGreekMode());
    QCOMPARE(Rows(*w), QStringList({"vessel"}));
    // Additions and user entries are searched too; a user entry has its mark.
    Search(*w, QStringLiteral("θάλασσα"));
    QCOMPARE(Rows(*w), QStringList({"my buoy *"}));
    Search(*w, QStringLiteral("δεξαμενισμό"));
    QCOMPARE(Rows(*w), QStringList({"hull"}));
  }

  void anEmptyWordListsNothingAndKeepsTheLanguage() {
    auto w = Open();
    w->Lang_ButtonClick();
    QVERIFY(w->IsGreekMode());
    Search(*w, QStringLiteral("   "));
    QCOMPARE(w->Entries_List->Count(), 0);
    QVERIFY(w->IsGreekMode());
  }

  // The user's description file lost its texts: the addition of row 1 and a
  // user entry's text cannot be read. The search goes past both, lists the
  // hits of the other rows and then says that some texts were not read.
  void textsThatCannotBeReadArePassedOverAndSaid() {
    dict = std::make_unique<wf::Dictionary>();
    const int anchor = dict->AddEntry("anchor", "άγκυρα", "The anchor and its chain.");
    dict->AddAddition(anchor, "Η δική μου αλυσίδα.");
    dict->AddEntry("my hook", "", "A chain hook of mine.", 'C');
    dict->AddEntry("cable", "", "A chain cable.");
    dict->AddEntry("deck", "", "No such word here.");
    auto w = dict->Open();
    QVERIFY(!CustomDescrFile.empty());
    std::string texts;
    {
      std::ifstream in(CustomDescrFile, std::ios::binary);
      texts.assign(std::istreambuf_iterator<char>(in), {});
    }
    QVERIFY(!texts.empty());
    std::ofstream(CustomDescrFile, std::ios::binary | std::ios::trunc);
    QCOMPARE(std::filesystem::file_size(CustomDescrFile), std::uintmax_t(0));
    // The boxes shown while the search runs: what they say, and what the
    // list shows meanwhile.
    QStringList boxes;
    QStringList listedWhileSaid;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    const wf::MessageBoxWatch watch([&](QMessageBox* box) {
      boxes << box->text();
      icon = box->icon();
      buttons = static_cast<int>(box->buttons().size());
      listedWhileSaid = Rows(*w);
      Save(box, "fulltext-unread-note.png");
    });
    Search(*w, QStringLiteral("chain"));
    QCOMPARE(Rows(*w), QStringList({"anchor", "cable"}));
    QCOMPARE(boxes, QStringList({"Ορισμένες Περιγραφές δεν μπόρεσαν να διαβαστούν και η αναζήτηση έγινε χωρίς αυτές."}));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, 1);
    QCOMPARE(listedWhileSaid, QStringList({"anchor", "cable"}));  // said at the end
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());
    QVERIFY(!w->SuppressingTextChange());
    Save(w.get(), "fulltext-unread-texts.png");
    // With the texts back the same search lists the user entry too, and
    // says nothing.
    boxes.clear();
    std::ofstream(CustomDescrFile, std::ios::binary | std::ios::trunc) << texts;
    Search(*w, QStringLiteral("chain"));
    QCOMPARE(Rows(*w), QStringList({"anchor", "my hook *", "cable"}));
    QVERIFY(boxes.isEmpty());
    Search(*w, QStringLiteral("αλυσίδα"));
    QCOMPARE(Rows(*w), QStringList({"anchor"}));
  }

  void closingTheWindowEndsTheSearch() {
    auto w = Open();
    TMainLex* window = w.get();
    bool blocked = true, hourglass = false;
    Search(*w, QStringLiteral("ship"), Qt::Key_Return, [&] {
      // Nothing modal stands in the way of the window's close box.
      blocked = QApplication::activeModalWidget() != nullptr;
      hourglass = screen::Cursor() == screen::HourGlass;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TMessageForm*>(top); form && form->isVisible()) {
          QVERIFY(!form->BitBtn1->isEnabled());
          Save(form, "fulltext-running.png");
        }
      QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
    });
    QVERIFY(!blocked);
    QVERIFY(hourglass);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->Entries_List->Count(), 0);
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());
  }
};

QTEST_MAIN(FullTextSearchTest)
#include "FullTextSearchTest.moc"
