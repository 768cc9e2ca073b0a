// Every modal dialog of the dictionary opens as a dialog of the main window:
// transient for it, application-modal, without a minimise or maximise
// button; one made without an owner stays without one.
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTest>
#include <filesystem>
#include <functional>

#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/ModalDialogSeen.h"
#include "tests/window/WindowFixture.h"
#include "window/FigFormU.h"
#include "window/InsertEntryfrmU.h"

namespace fs = std::filesystem;

class ModalDialogsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<wf::Dictionary> dict;

  std::unique_ptr<TMainLex> Open() {
    dict = std::make_unique<wf::Dictionary>();
    const int anchor = dict->AddEntry("anchor", "άγκυρα", "Βλέπε {Σχήμα}.");
    const std::string content = dict->Root() + "content/";
    fs::create_directories(content);
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!picture.save(QString::fromStdString(content + "fig" + std::to_string(anchor) + ".bmp"), "BMP")) return nullptr;
    auto w = dict->Open();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
    w->Entry_Text->SetText("");
    wf::Type(&*w->Entry_Text, QStringLiteral("anchor"));
    return w;
  }

 private slots:
  void everyDialogIsADialogOfTheMainWindow_data() {
    QTest::addColumn<int>("which");
    const char* names[] = {"criteria dialog",   "full-text dialog", "copyright box", "folder dialog",
                           "figure viewer",     "entry editor",     "message box",   "print dialog"};
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i) QTest::newRow(names[i]) << i;
  }

  void everyDialogIsADialogOfTheMainWindow() {
    QFETCH(int, which);
    auto w = Open();
    QVERIFY(w);
    SetMessageResponder(nullptr);
    modal::Seen seen;
    QPointer<QDialog> dialog;
    modal::LookAtNextDialog(seen, &dialog);
    std::unique_ptr<TInsertEntryFrm> editor;
    switch (which) {
      case 0: w->Search_ButtonClick(); break;
      case 1: w->DescrSearch_ButtonClick(); break;
      case 2: w->CopyrightLabelClick(); break;
      case 3: w->InstallLabelClick(); break;
      case 4: {
        const std::string text = w->Description_Text->Text();
        const size_t at = text.find(wf::W("{Σχήμα}"));
        QVERIFY(at != std::string::npos);
        w->Description_Text->SetSelStart(static_cast<int>(at));
        w->Description_Text->SetSelLength(static_cast<int>(wf::W("{Σχήμα}").size()));
        break;
      }
      case 5:
        // Made without an owner, as the user-entry commands make it.
        editor = std::make_unique<TInsertEntryFrm>(nullptr);
        editor->ShowModal();
        break;
      case 6: MessageDlg(wf::W("Ερώτηση;"), MsgKind::Confirmation, mbYes | mbNo); break;
      case 7: w->Print_ButtonClick(); break;
    }
    QString why;
    QVERIFY2(modal::KeepsRule(seen, w.get(), &why), qPrintable(why));
    // Made without an owner: none while it was shown, and none after.
    if (which == 0 || which == 2 || which == 3 || which == 5 || which == 6) QCOMPARE(seen.parent, nullptr);
    if (editor) {
      QCOMPARE(editor->parentWidget(), nullptr);
      QVERIFY(!editor->windowHandle() || !editor->windowHandle()->transientParent());
    }
    if (which == 7) QVERIFY(dialog);  // the main window's own, kept for the next print
  }

  // The forms carry the rule from the moment they are made, before any
  // owner is known.
  void formsAreMadeWithoutMinimiseOrMaximise() {
    const std::unique_ptr<QDialog> forms[] = {std::make_unique<TInsertEntryFrm>(), std::make_unique<TFigForm>()};
    for (const auto& f : forms) {
      QCOMPARE(f->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
      QVERIFY(!(f->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
      QVERIFY(f->isModal());
    }
    QCOMPARE(ModalDialogFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowTitleHint),
             Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  }

  // A dialog opened from inside another belongs to that one.
  void aBoxOverADialogBelongsToTheDialog() {
    auto w = Open();
    QVERIFY(w);
    SetMessageResponder(nullptr);
    modal::Seen inner;
    bool outerSeen = false, kept = false;
    QString why;
    QTimer::singleShot(0, [&] {
      auto* outer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!outer) return;
      outerSeen = true;
      modal::LookAtNextDialog(inner);
      ShowMessage("ok");
      kept = modal::KeepsRule(inner, outer, &why);
      outer->done(0);
    });
    w->Search_ButtonClick();
    QVERIFY(outerSeen);
    QVERIFY2(kept, qPrintable(why));
    QVERIFY(inner.any);
  }

  // A message box is at least as wide as its caption needs in the bold
  // title font, beside the title bar's icon and buttons, however short its
  // text; a long text keeps the width it needs.
  void aMessageBoxFitsItsCaption_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("delete confirmation") << "Να διαγραφεί το Λήμμα;" << "Επιβεβαίωση Διαγραφής";
    QTest::newRow("short text, long caption") << "ok" << "Πρόβλημα κατά την εγκατάσταση του λεξικού";
    QTest::newRow("long text, short caption")
        << "Η εγκατάσταση ολοκληρώθηκε επιτυχώς. Για την εκκίνηση του Norvika μπορείτε πλέον να χρησιμοποιείτε "
           "το εικονίδιο στην επιφάνεια εργασίας."
        << "Norvika";
  }
  void aMessageBoxFitsItsCaption() {
    QFETCH(QString, text);
    QFETCH(QString, caption);
    auto w = Open();
    QVERIFY(w);
    SetMessageResponder(nullptr);
    QSize size, textSize;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      QVERIFY(QTest::qWaitForWindowExposed(box));
      size = box->size();
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) textSize = label->size();
      if (caption.startsWith(u'Ε')) wf::Save(box, "message-box-delete-confirmation.png");
      box->done(0);
    });
    MessageBoxText(cp1253::FromUtf8(text.toStdString()), cp1253::FromUtf8(caption.toStdString()), MsgKind::Plain,
                   mbYes | mbNo);
    QVERIFY(size.isValid());
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    // The caption itself and at least the icon and three buttons beside it.
    QVERIFY2(size.width() >= title.horizontalAdvance(caption) + 4 * title.height(),
             qPrintable(QStringLiteral("%1 px").arg(size.width())));
    QCOMPARE(size.width(), std::max(size.width(), MessageBoxWidthForCaption(caption)));
    // The text still shows whole.
    QFontMetrics plain(QApplication::font());
    QVERIFY(textSize.isValid());
    QVERIFY(textSize.height() >= plain.height());
  }
};

QTEST_MAIN(ModalDialogsTest)
#include "ModalDialogsTest.moc"
