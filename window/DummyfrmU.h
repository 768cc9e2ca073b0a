#pragma once
// The hidden helper form: two rich-text controls used off screen, PrintText
// for printing and for the plain text of a description, RTF1 for the data
// builder's and the checks' conversions of RTF into plain text.
#include <QWidget>

#include "richtext/qt/RichTextControl.h"

class TDummyFrm : public QWidget {
  Q_OBJECT
 public:
  explicit TDummyFrm(QWidget* parent = nullptr);

  RichTextControl* PrintText;
  RichTextControl* RTF1;
};

extern TDummyFrm* DummyFrm;
