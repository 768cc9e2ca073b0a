#pragma once
// The program's message boxes. Texts are Windows-1253 bytes; the buttons
// carry Greek captions. Each returns the modal result of the button pressed
// (ModalForm.h): mrOk, mrCancel, mrYes, mrNo.
#include <QString>
#include <exception>
#include <string_view>

#include "platform/qt/ModalForm.h"

enum class MsgKind { Information, Warning, Error, Confirmation, Plain };  // Plain: no icon

enum MsgButton : unsigned {
  mbOk = 1u << 0,
  mbCancel = 1u << 1,
  mbYes = 1u << 2,
  mbNo = 1u << 3,
};

// The plain message dialog: the text, an "OK" button, the application title
// as its caption.
void ShowMessage(std::string_view cp1253Text);

// An error that no handler caught, said in the plain message dialog as the
// class library's default handling would (its text is UTF-8).
void ShowUncaught(const std::exception& e);

// A message dialog of a kind with the given buttons.
int MessageDlg(std::string_view cp1253Text, MsgKind kind, unsigned buttons);

// A message box with its own caption.
int MessageBoxText(std::string_view cp1253Text, std::string_view cp1253Caption, MsgKind kind, unsigned buttons);

// The least width of a message box with `caption`: the caption in the bold
// title font, beside the window's icon and its three buttons.
int MessageBoxWidthForCaption(const QString& caption);

// Greek captions of the buttons, in Unicode.
const char* ButtonCaptionUtf8(MsgButton b);

// Tests answer message boxes without a person: while a responder is set,
// every box calls it instead of showing itself and returns what it returns.
// The responder gets the box's text (Windows-1253) and its buttons.
using MessageResponder = int (*)(std::string_view text, unsigned buttons);
void SetMessageResponder(MessageResponder responder);
