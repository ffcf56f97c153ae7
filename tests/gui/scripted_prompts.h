// Prompts whose answers a test scripts in advance; every question asked is recorded.
#pragma once

#include <deque>
#include <vector>

#include "ui/Prompts.h"

namespace morvandell {

class ScriptedPrompts : public Prompts {
 public:
  std::deque<QString> fileAnswers;        // an empty text cancels the dialog
  std::deque<QStringList> filesAnswers;   // for dialogs choosing several; none cancels
  std::deque<QString> textAnswers;        // an empty text cancels the input box
  std::deque<bool> messageAnswers;        // false presses Cancel; OK once they run out
  std::deque<UnsavedAnswer> saveAnswers;  // Discard once they run out
  std::vector<FileDialogRequest> fileQuestions;
  std::vector<MessageRequest> messages;
  std::vector<InputRequest> textQuestions;
  std::vector<UnsavedRequest> saveQuestions;

  QString AskFileName(const FileDialogRequest& request) override {
    fileQuestions.push_back(request);
    return Next(fileAnswers);
  }
  QStringList AskFileNames(const FileDialogRequest& request) override {
    fileQuestions.push_back(request);
    if (filesAnswers.empty()) return {};
    QStringList answer = filesAnswers.front();
    filesAnswers.pop_front();
    return answer;
  }
  bool ShowMessage(const MessageRequest& request) override {
    messages.push_back(request);
    if (messageAnswers.empty()) return true;
    const bool answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
  }
  QString AskText(const InputRequest& request) override {
    textQuestions.push_back(request);
    return Next(textAnswers);
  }
  UnsavedAnswer AskToSave(const UnsavedRequest& request) override {
    saveQuestions.push_back(request);
    if (saveAnswers.empty()) return UnsavedAnswer::Discard;
    const UnsavedAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }

 private:
  static QString Next(std::deque<QString>& answers) {
    if (answers.empty()) return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace morvandell
