#pragma once
// The window as a command line sees it: questions answered in advance, log lines printed, controls kept in
// memory. Lets the import and other operations run without a window, with the same code.
#include "store/view/FormControls.h"
#include "store/view/View.h"

#include <iosfwd>
#include <map>

namespace gondar::cli {

class ConsoleView : public store::View {
public:
    ConsoleView(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // The answer given whenever `question` is asked; an unexpected question is answered No.
    void answer(const std::string& question, store::Answer answer) { answers_[question] = answer; }

    using Use = store::ControlUse;

    std::string text(std::string_view control) const override { return get(control, Use::Text).text; }
    void setText(std::string_view control, std::string_view text) override { at(control, Use::Text).text = text; }
    bool isChecked(std::string_view control) const override { return get(control, Use::Check).checked; }
    void setChecked(std::string_view control, bool checked) override { at(control, Use::Check).checked = checked; }
    int selectedIndex(std::string_view control) const override { return get(control, Use::Selection).selected; }
    void setVisible(std::string_view control, bool) override { store::requireControl(control, Use::Visibility); }
    void setFontColor(std::string_view control, store::Rgb) override { store::requireControl(control, Use::FontColor); }
    std::vector<std::string> items(std::string_view control) const override { return get(control, Use::Items).items; }
    void setItems(std::string_view control, const std::vector<std::string>& items) override {
        at(control, Use::Items).items = items;
    }
    void setWindowEnabled(bool) override {}
    void setWaitCursor(bool) override {}
    void closeWindow() override {} // a command line has no window to close
    void information(std::string_view message) override;
    store::Answer ask(std::string_view message, store::Question question) override;
    std::string input(std::string_view, std::string_view, std::string_view defaultText) override {
        return std::string(defaultText);
    }
    void showError(std::string_view message) override;
    std::optional<std::vector<std::string>> openFiles(const store::OpenFileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const store::SaveFileRequest&) override { return std::nullopt; }
    void openUrl(std::string_view) override {}
    void log(std::string_view line) override;
    void clearLog() override {}
    void processMessages() override {}

private:
    struct Control {
        std::string text;
        bool checked = false;
        int selected = -1;
        std::vector<std::string> items;
    };
    // The named control of the form, checked for the use like the window checks it.
    Control get(std::string_view control, Use use) const;
    Control& at(std::string_view control, Use use);

    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Control> controls_;
    std::map<std::string, store::Answer, std::less<>> answers_;
};

} // namespace gondar::cli
