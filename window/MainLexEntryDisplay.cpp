// Showing an entry: the clicked list row's headword and translation in the
// two labels, its description (the dictionary's, the user's own, or the
// dictionary's with the user's addition after it), the list's hint while the
// description is collapsed, and the back history the display records. The
// cleared display shows the title picture in the description's place.
#include <QTextDocument>

#include "data/FileNames.h"
#include "data/SearchKeys.h"
#include "data/search/DescriptionFile.h"
#include "data/search/DescriptionSearch.h"
#include "setup/CustomPaths.h"
#include "setup/PelmarkLib.h"
#include "platform/qt/QtText.h"
#include "window/EntryRowText.h"
#include "window/MainLexU.h"

void ClearEntryDisplay() {
  if (MainLex) MainLex->ClearEntryDisplay();
}
void LayoutEntryLabels() {
  if (MainLex) MainLex->LayoutEntryLabels();
}

namespace {

std::string DoubleAmpersands(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 4);
  for (char c : s) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

bool EndsWithUserMark(const std::string& s) { return s.size() >= 2 && s.compare(s.size() - 2, 2, " *") == 0; }

QString HintText(const std::string& cp1253Hint) {
  QString t = ToQ(cp1253Hint);
  t.remove(QLatin1Char('\r'));
  if (Qt::mightBeRichText(t)) t = Qt::convertFromPlainText(t, Qt::WhiteSpacePre);
  return t;
}

}  // namespace

void TMainLex::ClearEntryDisplay() {
  Entries_List->Clear();
  EntryIndexList.clear();
  ClearShownEntry();
}

void TMainLex::ClearShownEntry() {
  Entry_Label->SetCaption("");
  Trans_Label->SetCaption("");
  Description_Text->Clear();
  ModifyEntryItem->setEnabled(false);
  DeleteEntryItem->setEnabled(false);
  const int left = Description_Text->x() + (Description_Text->width() - Tolvadra_Image->width()) / 2;
  Tolvadra_Image->move(left, Tolvadra_Image->y());
  Anchors_.Remember(Tolvadra_Image);
  Tolvadra_Image->show();
}

void TMainLex::LayoutEntryLabels() {
  Entry_Label->SetAutoSize(false);
  Trans_Label->SetAutoSize(false);
  Entry_Label->setGeometry(Description_Text->x(), Entry_Label->y(), Description_Text->width(), 28);
  Trans_Label->setGeometry(Description_Text->x(), Trans_Label->y(), Description_Text->width(), 32);
  Anchors_.Remember(Entry_Label);
  Anchors_.Remember(Trans_Label);
}

void TMainLex::ShowDescription(const std::string& FileName, long long Offset, long long Length,
                               const std::string& AddFileName, long long AddOffset, long long AddLength) {
  try {
    ShowDescription(FileName, Offset, Length, AddFileName, {{AddOffset, AddLength}});
  } catch (...) {
  }
}

void TMainLex::ShowDescription(const std::string& FileName, long long Offset, long long Length,
                               const std::string& AddFileName, const std::vector<UserTextPiece>& Addition) {
  try {
    // The user's texts come from the files the tables were loaded with.
    const std::optional<HeldRegularFile> held = HeldUserDescr();
    const std::optional<std::string> doc = DescriptionDocument(DescriptionHeader, FileName, Offset, Length, AddFileName,
                                                               Addition, MainDescrFileName, held ? &*held : nullptr);
    if (!doc) {
      // Keeping what the control showed would put the entry shown before
      // under this entry's headword: an unreadable description shows none.
      Description_Text->Clear();
      return;
    }
    Description_Text->SetPlainTextMode(false);
    Description_Text->LoadFromStream(*doc);
    if (Description_Text->Text().rfind("{\\rtf1", 0) == 0) Description_Text->Clear();
  } catch (...) {
  }
}

void TMainLex::Entries_ListClick() {
  try {
    Tolvadra_Image->hide();
    int R = Entries_List->ItemIndex();
    if (R == -1) return;
    // Another running copy may have changed the user files since the tables
    // were read: their offsets would open other texts.
    R = FollowUserFiles(R);
    if (R == -1) return;
    ShowEntryRow(R);

    // Back history: the entry shown before goes to the head, once.
    const int I = ParseRow(EntryIndexList.at(static_cast<size_t>(R)));
    if (!LastEntryCaption.empty()) {
      for (MenuItem* m : MenuItemsOf(PrevMenu)) {
        if (m->Tag == LastEntryIndex) {
          m->Release();
          break;
        }
      }
      auto* item = new MenuItem(LastEntryCaption, LastEntryIndex, this);
      connect(item, &MenuItem::Click, this, &TMainLex::PrevMenuClick);
      InsertFirst(PrevMenu, item);
      const QList<MenuItem*> items = MenuItemsOf(PrevMenu);
      if (items.size() > 15) items.at(15)->Release();
    }
    const int now = Entries_List->ItemIndex();
    LastEntryCaption = now >= 0 ? Entries_List->Item(now) : Entries_List->Item(R);
    LastEntryIndex = I;
  } catch (...) {
  }
}

void TMainLex::ShowEntryRow(int R) {
  Tolvadra_Image->hide();
  const int I = ParseRow(EntryIndexList.at(static_cast<size_t>(R)));
  const TEntryRec& E = Tables.EntryTable.at(static_cast<size_t>(I));
  const std::string H = DoubleAmpersands(E.Headword);
  std::string T;
  if (E.TranslationIndex != 0)
    T = DoubleAmpersands(Tables.TranslationTexts.at(E.TranslationIndex));
  else if (E.GreekLink != 0)
    T = DoubleAmpersands(Tables.GreekTable.at(E.GreekLink).Headword);
  if (GreekMode) {
    std::string S = Entries_List->Item(R);
    if (EndsWithUserMark(S)) S.resize(S.size() - 2);
    // The label would eat an "&" of the Greek headword as an access-key
    // mark; what needs the headword itself reads the list row.
    Entry_Label->SetCaption(DoubleAmpersands(S));
    Trans_Label->SetCaption(H);
  } else {
    Entry_Label->SetCaption(H);
    Trans_Label->SetCaption(T);
  }
  CanvasFont_ = Entry_Label->font();
  ModifyEntryItem->setEnabled(true);
  switch (E.Kind) {
    case 'L':
      DeleteEntryItem->setEnabled(false);
      ShowDescription(MainDescrFileName, E.DescrOffset, E.DescrLength, "", 0, 0);
      break;
    case 'C':
      DeleteEntryItem->setEnabled(true);
      ShowDescription(CustomDescrFile, static_cast<long long>(E.DescrOffset) - 1, E.DescrLength, "", 0, 0);
      break;
    case 'A': {
      DeleteEntryItem->setEnabled(false);
      // An addition item that cannot be read drops the addition only: the
      // dictionary's own description is shown all the same.
      std::vector<UserTextPiece> pieces;
      const bool readable = ReadAdditionItem(E.AdditionIndex, pieces);
      ShowDescription(MainDescrFileName, E.DescrOffset, E.DescrLength, readable ? CustomDescrFile : std::string(),
                      pieces);
      break;
    }
    default:
      break;
  }
  LayoutEntryLabels();

  // The list's tooltip carries the whole entry while the description is
  // collapsed and cannot show it.
  if (Description_Text->width() != 0 && Description_Text->height() != 0) {
    SetEntriesListHint("");
  } else {
    Entries_List->setToolTipDuration(10000);
    std::string hint = Entry_Label->Caption();
    if (!TrimBoth(Trans_Label->Caption()).empty()) hint += " [" + Trans_Label->Caption() + "]";
    const std::string plain = TrimBoth(Description_Text->Text());
    if (!plain.empty()) hint += "\r\n" + plain;
    SetEntriesListHint(hint);
  }
}

bool TMainLex::ReadAdditionItem(int32_t index, std::vector<UserTextPiece>& pieces) const {
  pieces.clear();
  if (index < 0 || static_cast<size_t>(index) >= AdditionsList.size()) return false;
  const std::string& item = AdditionsList[static_cast<size_t>(index)];
  const size_t count = AdditionPieces(item);
  for (size_t i = 0; i < count; ++i) {
    long long position = 0, length = 0;
    if (!ParseAdditionItem(item, position, length, i)) return false;
    pieces.push_back({position - 1, length});
  }
  return count > 0;
}

void TMainLex::SetEntriesListHint(const std::string& cp1253Hint) {
  EntriesListHint_ = cp1253Hint;
  Entries_List->setToolTip(HintText(cp1253Hint));
}
