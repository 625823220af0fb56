#pragma once

#include "TDialogPresenter.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>

// The standard message dialogs every part of the program uses to talk to the user.
//
// Each kind can be silenced for the whole run by a command-line switch ("-noinformation",
// "-nowarning", "-noerror", "-noconfirm"). Information, warning and confirmation may offer a
// "Don't show this again" check box; a ticked box is remembered per message in the settings key
// "Software\<company>\<product>\StandardDialogs", section "Information", "Warning" or "Confirm",
// under the value named MessageValueName(message). Settings that cannot be read count as nothing
// remembered, and a remembered answer that cannot be saved is dropped: the dialog itself matters
// more than the memory of it.

void ShowInformation(const QString& message, int helpContext = 0, bool offerDontShowAgain = false);
void ShowWarning(const QString& message, int helpContext = 0, bool offerDontShowAgain = false);
void ShowError(const QString& message, int helpContext = 0);
// Shows what an exception says (ErrorText) as an error.
void ShowError(const std::exception& error);

// What the user is told of an exception: its own text, or a sentence for running out of memory,
// whose library text ("std::bad_alloc") means nothing to a user.
QString ErrorText(const std::exception& error);

// Asks a yes/no question; true only when the user chose "&Yes" (Escape and closing mean No). A
// remembered answer returns at once; "-noconfirm" returns true. When the check box is ticked, the
// remembered answer is "False" with storeNo, else "True" with storeYes, else the answer given.
bool AskConfirmation(const QString& message, bool defaultIsYes, int helpContext = 0,
                     bool offerDontShowAgain = false, bool storeNo = false, bool storeYes = false);

// Forgets the remembered choice for message under all three sections, so it is shown again.
void ForgetDialogChoices(const QString& message);

// The value name a message's choice is remembered under: the message itself up to 240 characters;
// a longer one is cut to its first 240 characters followed by the CRC-32 (IEEE 802.3) of the whole
// message's UTF-8 bytes, written as a signed 32-bit decimal number.
QString MessageValueName(const QString& message);

// The settings key of the remembered choices.
QString StandardDialogsKey();

// Puts a presenter in place of the current one and returns the old one; null restores the
// QMessageBox presenter. Tests use this to answer the dialogs.
std::unique_ptr<TDialogPresenter> SetDialogPresenter(std::unique_ptr<TDialogPresenter> presenter);

// What the "&Help" button of a dialog calls with its help context (the help integration sets it).
void SetDialogHelpHandler(std::function<void(int)> handler);
