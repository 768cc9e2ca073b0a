// The print command: the selected entry's description with a heading and a
// table of its headword and translation, printed on the printer the user
// chooses (a CUPS printer or a PDF file).
#include <QPrintDialog>
#include <QPrinter>

#include "platform/qt/ModalForm.h"
#include "platform/qt/QtText.h"
#include "richtext/PrintedEntry.h"
#include "window/DummyfrmU.h"
#include "window/MainLexU.h"

void TMainLex::Print_ButtonClick() {
  try {
    if (Entries_List->ItemIndex() < 0) return;
    QPrintDialog* dialog = PrintDialog1();
    const bool accepted = ExecutePrintDialog ? ExecutePrintDialog(dialog) : ExecModalDialog(*dialog) == QDialog::Accepted;
    if (!accepted || !DummyFrm) return;
    // What is printed is the entry as the user files hold it now.
    if (!FollowShownEntry()) return;
    const int R = Entries_List->ItemIndex();
    if (R < 0) return;

    const int row = std::stoi(EntryIndexList.at(static_cast<size_t>(R)));
    const TEntryRec& e = Tables.EntryTable.at(static_cast<size_t>(row));
    // Row 0 of the Greek table is always empty: no link prints no Greek headword.
    const std::string& greek = Tables.GreekTable.at(e.GreekLink).Headword;
    const std::string& english = e.Headword;

    const std::string T = JoinedLines(Description_Text->SaveRtf());
    const std::string document =
        GreekMode ? PrintedEntryDocument(T, greek, english) : PrintedEntryDocument(T, english, greek);

    RichTextControl* out = DummyFrm->PrintText;
    out->Clear();
    out->SetPlainTextMode(false);
    out->LoadFromStream(document);
    out->Print(*dialog->printer(), QStringLiteral("Vovorav: ") + ToQ(english));
  } catch (...) {
  }
}
