// The incremental search shows the headword typed exactly, also when another
// headword that differs from it only by an accent or a capital is listed
// first; and a Greek headword's "&" is shown, not taken as an access key.
#include <QTest>

#include "tests/window/WindowFixture.h"

namespace {
// Q turns a string the window hands back in code page 1253 into a QString through UTF-8, so it can
// be compared with the UTF-8 data of the test rows.
QString Q(std::string_view cp) { return QString::fromStdString(cp1253::ToUtf8(cp)); }
}  // namespace

class ExactMatchTest : public QObject {
  Q_OBJECT

  std::unique_ptr<wf::Dictionary> dict;

  // Two entries whose Greek headwords (or, in English mode, whose English
  // headwords) differ only by an accent or a capital, in the given order.
  std::unique_ptr<TMainLex> OpenPair(const char* first, const char* second, bool greek) {
    // Each call replaces the dictionary the test holds, so every case starts from a dictionary
    // holding only this pair.
    dict = std::make_unique<wf::Dictionary>();
    // In Greek mode the two English headwords differ and only the attached Greek headwords form
    // the pair; in English mode the English headwords themselves are the pair.
    if (greek) {
      dict->AddGreek(dict->AddEntry("entry one", "", "The first of the pair."), first);
      dict->AddGreek(dict->AddEntry("entry two", "", "The second of the pair."), second);
    } else {
      dict->AddEntry(first, "", "The first of the pair.");
      dict->AddEntry(second, "", "The second of the pair.");
    }
    auto w = dict->Open();
    // The search language follows the row's flag, so the typed word is looked up among the
    // headwords that were given as the pair.
    w->SetSearchLanguage(greek);
    return w;
  }

 private slots:
  void theWordTypedIsTheWordShown_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("greek");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    const struct {
      const char *first, *second;
      bool greek;
    } pairs[] = {
        {"αποχή", "απόχη", true}, {"απόχη", "αποχή", true}, {"αρπαγή", "αρπάγη", true},
        {"αρπάγη", "αρπαγή", true}, {"Ένωση", "ένωση", true}, {"ένωση", "Ένωση", true},
        {"Pole", "pole", false},  {"pole", "Pole", false},
    };
    for (const auto& p : pairs) {
      const QString a = QString::fromUtf8(p.first), b = QString::fromUtf8(p.second);
      // Each pair gives two rows, one per spelling typed: for example "αποχή then απόχη, typed
      // απόχη" expects row 1, and the reversed pair puts the same spelling at row 0, so neither
      // listing order decides the result.
      QTest::addRow("%s then %s, typed %s", p.first, p.second, p.first) << a << b << p.greek << a << 0;
      QTest::addRow("%s then %s, typed %s", p.first, p.second, p.second) << a << b << p.greek << b << 1;
    }
  }
  void theWordTypedIsTheWordShown() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, greek);
    QFETCH(QString, typed);
    QFETCH(int, row);
    auto w = OpenPair(first.toUtf8().constData(), second.toUtf8().constData(), greek);
    wf::Type(w->Entry_Text, typed);
    // Both entries must stay listed: the exact spelling picks the row but does not drop the near
    // match from the list.
    QCOMPARE(w->Entries_List->Count(), 2);
    QCOMPARE(w->Entries_List->ItemIndex(), row);
    QCOMPARE(w->Entry_Label->text(), typed);
    // The description tells the two entries apart, since their headwords are equal once accents
    // and capitals are ignored.
    const std::string description = row == 0 ? "The first of the pair." : "The second of the pair.";
    QVERIFY(w->Description_Text->Text().find(description) != std::string::npos);
    QCOMPARE(Q(w->LastCaption()), typed);
  }

  void withoutAnExactSpellingTheFirstListedIsShown() {
    auto w = OpenPair("αποχή", "απόχη", true);
    // Without accents the typed word spells neither headword exactly, so the row selected is the
    // first listed, row 0, and its headword keeps its accent.
    wf::Type(w->Entry_Text, QStringLiteral("αποχη"));
    QCOMPARE(w->Entries_List->ItemIndex(), 0);
    QCOMPARE(w->Entry_Label->text(), QStringLiteral("αποχή"));
  }

  // An entry with two Greek headwords links to the first; each, typed
  // exactly, in capitals or without accents, is the one shown.
  void everyGreekHeadwordOfAnEntryIsShown_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addRow("the linked one") << QStringLiteral("λέβητας") << QStringLiteral("λέβητας");
    QTest::addRow("the other one") << QStringLiteral("καζάνι") << QStringLiteral("καζάνι");
    QTest::addRow("in capitals") << QStringLiteral("ΚΑΖΑΝΙ") << QStringLiteral("καζάνι");
    QTest::addRow("without accents") << QStringLiteral("καζανι") << QStringLiteral("καζάνι");
  }
  void everyGreekHeadwordOfAnEntryIsShown() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    dict = std::make_unique<wf::Dictionary>();
    // Both Greek headwords belong to the one entry e, so the list holds a single row whatever is
    // typed.
    const int e = dict->AddEntry("boiler", "", "A pressure vessel that makes steam.");
    dict->AddGreek(e, "λέβητας");
    dict->AddGreek(e, "καζάνι");
    auto w = dict->Open();
    w->SetSearchLanguage(true);
    wf::Type(w->Entry_Text, typed);
    QCOMPARE(w->Entries_List->ItemIndex(), 0);
    // The row shows the headword that matched, not the first one added; capitals and missing
    // accents still resolve to the stored spelling "καζάνι".
    QCOMPARE(Q(w->Entries_List->Item(0)), shown);
    QCOMPARE(w->Entry_Label->text(), shown);
    QCOMPARE(w->Trans_Label->text(), QStringLiteral("boiler"));
    QVERIFY(w->Description_Text->Text().find("A pressure vessel that makes steam.") != std::string::npos);
    QVERIFY(!w->Tolvadra_Image->isVisible());
    QCOMPARE(Q(w->LastCaption()), shown);
  }

  void greekAmpersandsAreShown_data() {
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QString>("caption");
    // The caption doubles every "&" so the label prints it instead of taking it as an access key,
    // while text() below keeps the headword with single ones; "Α&Β&Γ" gives "Α&&Β&&Γ".
    QTest::addRow("at the end") << QStringLiteral("το σύμβολο &") << QStringLiteral("το σύμβολο &&");
    QTest::addRow("between words") << QStringLiteral("κρέμα & λικέρ") << QStringLiteral("κρέμα && λικέρ");
    QTest::addRow("two") << QStringLiteral("Α&Β&Γ") << QStringLiteral("Α&&Β&&Γ");
  }
  void greekAmpersandsAreShown() {
    QFETCH(QString, headword);
    QFETCH(QString, caption);
    dict = std::make_unique<wf::Dictionary>();
    const int e = dict->AddEntry("R&D symbol", "", "Text.", 'C');
    dict->AddGreek(e, headword.toUtf8().constData());
    dict->UseUserFiles();
    auto w = dict->Open();
    w->SetSearchLanguage(true);
    wf::Type(w->Entry_Text, headword);
    QCOMPARE(w->Entries_List->ItemIndex(), 0);
    // Caption() holds the escaped form and text() the plain one; both are checked so neither may
    // stand in for the other.
    QCOMPARE(Q(w->Entry_Label->Caption()), caption);
    QCOMPARE(w->Entry_Label->text(), headword);
    // The English headword also holds an "&" and must reach the translation label unchanged.
    QCOMPARE(w->Trans_Label->text(), QStringLiteral("R&D symbol"));
    // The row itself keeps the headword as stored, with the user mark.
    QCOMPARE(Q(w->Entries_List->Item(0)), headword + QStringLiteral(" *"));
    // LastCaption keeps single ampersands and the same user mark as the row, unlike the label's
    // caption.
    QCOMPARE(Q(w->LastCaption()), headword + QStringLiteral(" *"));
  }
};

QTEST_MAIN(ExactMatchTest)
#include "ExactMatchTest.moc"
