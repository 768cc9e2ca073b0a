// The criteria search dialog: its form, and the searches the main window runs
// from its three edits.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt/ScreenCursor.h"
#include "tests/window/WindowFixture.h"
#include "window/SearchFormU.h"

using wf::U;
using wf::W;

namespace {
// Reads the std::string that U gives back as UTF-8, so that Greek headwords compare equal to Greek
// QString literals.
QString Q(std::string_view cp) { return QString::fromStdString(U(cp)); }

// Gives the list's rows in order, so a test can compare them with a whole QStringList at once.
QStringList Rows(const TMainLex& w) {
  QStringList out;
  for (const std::string& r : w.Entries_List->Items()) out << Q(r);
  return out;
}

// Runs the search command; `answer` fills in the dialog and closes it.
void Search(TMainLex& w, const std::function<void(TSearchForm&)>& answer) {
  bool answered = false;
  // Search_ButtonClick shows the dialog modally and does not return until it closes. A zero timer
  // fires from the first event loop to run, which is the dialog's own, so the answer fills the
  // form while the command is still waiting.
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<TSearchForm*>(QApplication::activeModalWidget());
    // If no modal search form is active, the answer is skipped and the QVERIFY below fails, rather
    // than acting on some other window.
    if (!f) return;
    answered = true;
    answer(*f);
  });
  w.Search_ButtonClick();
  QVERIFY(answered);
}

// Fills the three edits and presses OK.
std::function<void(TSearchForm&)> Ok(const QString& start, const QString& contain, const QString& end) {
  // Captures by value, because the returned function runs after the call that built it has
  // returned.
  return [=](TSearchForm& f) {
    f.Start_Edit->setText(start);
    f.Contain_edit->setText(contain);
    f.End_Edit->setText(end);
    f.BitBtn1->click();
  };
}
}  // namespace

// Each test builds a fresh dictionary in dict and opens a window over it. The window the test
// holds uses that dictionary, so dict must outlive it.
class CriteriaSearchTest : public QObject {
  Q_OBJECT

  std::unique_ptr<wf::Dictionary> dict;

  std::unique_ptr<TMainLex> Open() {
    dict = std::make_unique<wf::Dictionary>();
    // The entries are added in this order, and the search results keep it. For example, "contains
    // pump" lists "fuel pump" last, after "pump".
    for (const char* h : {"alpha", "alphabet", "ballast pump", "bilge pump", "pump room", "pump"}) dict->AddEntry(h, "", h);
    // "fuel pump" is the only entry given a Greek form, so every Greek search can find only its
    // row "αντλία καυσίμου".
    const int pump = dict->AddEntry("fuel pump", "", "");
    dict->AddGreek(pump, "αντλία καυσίμου");
    auto w = dict->Open();
    // Activated so that the focus checks at the end of each test run against the active window.
    w->activateWindow();
    return w;
  }

  // Something in the forward list, which an accepted dialog empties.
  static void StepBack(TMainLex& w) {
    // Typing "alpha" then "alphabet" and stepping back leaves the box at "alpha" with its one row,
    // and "alphabet" as the single forward item.
    w.Entry_Text->setText("alpha");
    w.Entry_Text->setText("alphabet");
    w.Prev_ButtonClick();
    QCOMPARE(MenuItemsOf(w.NextMenu).size(), 1);
  }

 private slots:
  // The dialog the entry point makes has its controls only once shown, and
  // shown it is the dialog the search command makes.
  void theStartUpDialogMakesItsControlsWhenShown() {
    // StartupInstance selects the constructor that builds no controls until the dialog is shown.
    TSearchForm late{StartupInstance{}};
    QCOMPARE(late.objectName(), QStringLiteral("SearchForm"));
    QVERIFY(late.Start_Edit == nullptr);
    late.show();
    QVERIFY(late.Start_Edit != nullptr);
    TSearchForm f;
    f.show();
    // The default constructor builds its controls at once. Once shown, the two dialogs must match
    // in size, title, flags and every child's geometry.
    QCOMPARE(late.size(), f.size());
    QCOMPARE(late.windowTitle(), f.windowTitle());
    QCOMPARE(late.windowFlags(), f.windowFlags());
    QCOMPARE(wf::ChildGeometries(&late), wf::ChildGeometries(&f));
  }

  void theDialogAsDesigned() {
    TSearchForm f;
    QCOMPARE(f.size(), QSize(260, 168));
    // Equal minimum and maximum sizes keep the dialog from being resized.
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QVERIFY(!(f.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(f.windowFlags() & Qt::WindowSystemMenuHint));
    QCOMPARE(f.Label1->text(), QStringLiteral("Αναζήτηση των Λημμάτων που:"));
    QCOMPARE(f.Label2->text(), QStringLiteral("Αρχίζουν με:"));
    QCOMPARE(f.Label3->text(), QStringLiteral("Περιέχουν:"));
    QCOMPARE(f.Label4->text(), QStringLiteral("Καταλήγουν σε:"));
    QVERIFY(f.Label2->font().bold() && f.Label3->font().bold() && f.Label4->font().bold());
    QVERIFY(!f.Label1->font().bold());
    QCOMPARE(f.Label1->pos(), QPoint(76, 12));
    QCOMPARE(f.Label4->pos(), QPoint(20, 104));
    QCOMPARE(f.Image1->geometry(), QRect(20, 8, 45, 37));
    QCOMPARE(f.Start_Edit->geometry(), QRect(120, 44, 121, 22));
    QCOMPARE(f.Contain_edit->geometry(), QRect(120, 72, 121, 22));
    QCOMPARE(f.End_Edit->geometry(), QRect(120, 100, 121, 22));
    QCOMPARE(f.BitBtn1->geometry(), QRect(16, 132, 101, 25));
    QCOMPARE(f.BitBtn2->geometry(), QRect(140, 132, 101, 25));
    QCOMPARE(f.BitBtn1->text(), QStringLiteral("OK"));
    QCOMPARE(f.BitBtn2->text(), QStringLiteral("Άκυρο"));
    QVERIFY(f.BitBtn1->isDefault());
    QWidget* order[] = {f.Start_Edit, f.Contain_edit, f.End_Edit, f.BitBtn1, f.BitBtn2};
    // Walks the focus chain and skips widgets without TabFocus, such as the labels and the image,
    // to reach the next control that Tab stops on.
    auto nextTabStop = [](QWidget* w) {
      do w = w->nextInFocusChain();
      while (!(w->focusPolicy() & Qt::TabFocus));
      return w;
    };
    // Checks the four pairs from Start_Edit to BitBtn2. The wrap back from BitBtn2 is not checked.
    for (size_t i = 0; i + 1 < std::size(order); ++i) QCOMPARE(nextTabStop(order[i]), order[i + 1]);
    QVERIFY(f.Start_Edit->text().isEmpty() && f.Contain_edit->text().isEmpty() && f.End_Edit->text().isEmpty());
  }

  void enterAcceptsAndTheDialogOpensCentredAndFocused() {
    auto w = Open();
    Search(*w, [&](TSearchForm& f) {
      const QPoint centre = w->frameGeometry().center();
      // One pixel of slack allows for the rounding of an odd width or height when the two centres
      // are computed.
      QVERIFY(qAbs(f.frameGeometry().center().x() - centre.x()) <= 1);
      QVERIFY(qAbs(f.frameGeometry().center().y() - centre.y()) <= 1);
      QCOMPARE(f.focusWidget(), f.Start_Edit);
      wf::Type(f.Start_Edit, "alp");
      // Return is handled by the default button, BitBtn1, so the search runs. "alp" matches
      // "alpha" and "alphabet".
      QTest::keyClick(f.Start_Edit, Qt::Key_Return);
    });
    QCOMPARE(Rows(*w), QStringList({"alpha", "alphabet"}));
  }

  void cancelChangesNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel button") << false;
    QTest::newRow("escape") << true;
  }
  void cancelChangesNothing() {
    QFETCH(bool, escape);
    auto w = Open();
    StepBack(*w);
    // A stored criterion set beforehand shows that cancelling leaves the stored criteria as they
    // were.
    SearchStart = W("old");
    Search(*w, [&](TSearchForm& f) {
      f.Start_Edit->setText("pump");
      if (escape)
        QTest::keyClick(&f, Qt::Key_Escape);
      else
        f.BitBtn2->click();
    });
    QCOMPARE(U(SearchStart), std::string("old"));
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("alpha"));
    QCOMPARE(Rows(*w), QStringList({"alpha"}));
    QCOMPARE(MenuItemsOf(w->NextMenu).size(), 1);
    // Whether the search ran or was cancelled, the screen cursor goes back to the one the window
    // saved.
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());
    QCOMPARE(w->focusWidget(), w->Entry_Text);
  }

  void nothingFilledSearchesNothing() {
    auto w = Open();
    StepBack(*w);
    SearchStart = W("old");
    SearchEnd = W("old");
    // OK with all three edits empty still stores the empty criteria and clears the forward list,
    // but runs no search.
    Search(*w, Ok("", "", ""));
    QVERIFY(SearchStart.empty() && SearchContain.empty() && SearchEnd.empty());
    QCOMPARE(MenuItemsOf(w->NextMenu).size(), 0);
    QCOMPARE(Rows(*w), QStringList({"alpha"}));  // the list keeps its rows
    QCOMPARE(w->focusWidget(), w->Entry_Text);
  }

  void theFilledCriteriaChooseTheSearch_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("contain");
    QTest::addColumn<QString>("end");
    // The text expected in the window's box afterwards. It is empty whenever two or more criteria
    // are filled.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("greek");
    QTest::newRow("starts with") << "alp" << "" << "" << "alp" << QStringList{"alpha", "alphabet"} << false;
    QTest::newRow("contains") << "" << "pump" << "" << "pump"
                              << QStringList{"ballast pump", "bilge pump", "pump room", "pump", "fuel pump"} << false;
    QTest::newRow("ends with") << "" << "" << "pump" << "pump"
                               << QStringList{"ballast pump", "bilge pump", "pump", "fuel pump"} << false;
    QTest::newRow("start and end") << "b" << "" << "PUMP" << "" << QStringList{"ballast pump", "bilge pump"} << false;
    QTest::newRow("all three") << "b" << "ast" << "pump" << "" << QStringList{"ballast pump"} << false;
    // Blanks count as filled: alone they are the box's text, which the fill trims away.
    QTest::newRow("blanks alone") << "  " << "" << "" << "" << QStringList{} << false;
    QTest::newRow("blanks and another") << "  " << "" << "room" << "" << QStringList{"pump room"} << false;
    // One criterion keeps the language; two take theirs from the first.
    QTest::newRow("greek alone in english") << "αντλία" << "" << "" << "αντλία" << QStringList{} << false;
    // A Latin criterion keys to nothing in Greek and is left out.
    QTest::newRow("greek first") << "ΑΝΤΛΙΑ" << "" << "pump" << "" << QStringList{"αντλία καυσίμου"} << true;
    QTest::newRow("greek pair") << "αντλ" << "καυσ" << "" << "" << QStringList{"αντλία καυσίμου"} << true;
    // "fuel" is Latin, so the search stays in English. The Greek criterion then matches no English
    // headword and no rows come back.
    QTest::newRow("latin first") << "fuel" << "αντλ" << "" << "" << QStringList{} << false;
  }
  void theFilledCriteriaChooseTheSearch() {
    QFETCH(QString, start);
    QFETCH(QString, contain);
    QFETCH(QString, end);
    QFETCH(QString, box);
    QFETCH(QStringList, rows);
    QFETCH(bool, greek);
    auto w = Open();
    StepBack(*w);
    Search(*w, Ok(start, contain, end));
    // Exactly as typed: no trimming, no case change.
    QCOMPARE(Q(SearchStart), start);
    QCOMPARE(Q(SearchContain), contain);
    QCOMPARE(Q(SearchEnd), end);
    QCOMPARE(w->Entry_Text->text(), box);
    QCOMPARE(Rows(*w), rows);
    QCOMPARE(w->IsGreekMode(), greek);
    // The index rows are rebuilt to the same count as the rows the list shows.
    QCOMPARE(w->EntryIndexRows().size(), size_t(rows.size()));
    // The fill ran, not the box's own search: nothing selected, nothing shown.
    QCOMPARE(w->Entries_List->ItemIndex(), -1);
    QVERIFY(w->Entry_Label->Caption().empty());
    QCOMPARE(MenuItemsOf(w->NextMenu).size(), 0);
    // The fill turns off its suppression of text-change handling before it returns.
    QVERIFY(!w->SuppressingTextChange());
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());
    QCOMPARE(w->focusWidget(), w->Entry_Text);
  }

  // In English mode the Latin keys type Latin letters; Alt+Shift in a
  // criterion switches to the Greek layout, which then types the Greek
  // criteria of a Greek search.
  void greekCriteriaAreTypedAfterAltShift() {
    auto w = Open();
    QVERIFY(!w->IsGreekMode());
    Search(*w, [](TSearchForm& f) {
      f.Start_Edit->setFocus();
      wf::Type(f.Start_Edit, QStringLiteral("antl"));
      QCOMPARE(f.Start_Edit->text(), QStringLiteral("antl"));
      f.Start_Edit->clear();
      // Alt+Shift is sent to the edit that has focus. The Greek layout it switches to stays in
      // force when focus moves to Contain_edit.
      QTest::keyClick(f.Start_Edit, Qt::Key_Shift, Qt::AltModifier);
      wf::Type(f.Start_Edit, QStringLiteral("antl"));
      f.Contain_edit->setFocus();
      wf::Type(f.Contain_edit, QStringLiteral("kays"));
      f.BitBtn1->click();
    });
    QCOMPARE(Q(SearchStart), QStringLiteral("αντλ"));
    QCOMPARE(Q(SearchContain), QStringLiteral("καυσ"));
    QCOMPARE(Rows(*w), QStringList{"αντλία καυσίμου"});
    // The first criterion is Greek, so the whole search, and then the window, switch to Greek
    // mode.
    QVERIFY(w->IsGreekMode());
  }

  void theSameTextAgainRaisesNoChange() {
    auto w = Open();
    w->Entry_Text->setText("alp");
    // Setting the same text again raises no change in the box. The fill must still replace the
    // list, and it clears the row 0 selection.
    QCOMPARE(w->Entries_List->ItemIndex(), 0);  // the box's own search selected row 0
    Search(*w, Ok("alp", "", ""));
    QCOMPARE(Rows(*w), QStringList({"alpha", "alphabet"}));
    QCOMPARE(w->Entries_List->ItemIndex(), -1);
  }

  void theDialogOpensEmptyEveryTime() {
    auto w = Open();
    // Only "alphabet" starts with "alp", contains "h" and ends with "bet".
    Search(*w, Ok("alp", "h", "bet"));
    QCOMPARE(Rows(*w), QStringList({"alphabet"}));
    QStringList seen;
    Search(*w, [&](TSearchForm& f) {
      seen << f.Start_Edit->text() << f.Contain_edit->text() << f.End_Edit->text();
      f.BitBtn2->click();
    });
    // Each new dialog opens with empty edits, even though the last criteria stay stored.
    QCOMPARE(seen, QStringList({"", "", ""}));
    QCOMPARE(U(SearchStart), std::string("alp"));  // still stored
  }
};

// QTEST_MAIN creates the QApplication that the dialogs, timers and key clicks need, then runs
// every slot.
QTEST_MAIN(CriteriaSearchTest)
#include "CriteriaSearchTest.moc"
