/*
 * Builds the hidden helper form: two rich-text controls switched out of plain-text mode, each
 * given LoadFromStream with its own object name, stacked 8 pixels apart in a 316×424 window.
 */
#include "window/DummyfrmU.h"

#include "platform/qt/UiLook.h"

TDummyFrm* DummyFrm = nullptr;

TDummyFrm::TDummyFrm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DummyFrm"));
  setWindowTitle(QStringLiteral("DummyFrm"));
  PrintText = new RichTextControl(this);
  PrintText->setObjectName(QStringLiteral("PrintText"));
  PrintText->SetPlainTextMode(false);
  PrintText->LoadFromStream("PrintText");
  RTF1 = new RichTextControl(this);
  RTF1->setObjectName(QStringLiteral("RTF1"));
  RTF1->SetPlainTextMode(false);
  RTF1->LoadFromStream("RTF1");
  PrintText->setGeometry(8, 8, 300, 200);
  RTF1->setGeometry(8, 216, 300, 200);
  resize(316, 424);
}
