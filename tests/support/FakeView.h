/*
 * Stands in for the window by keeping the state of each control in a map and the dialogs' replies
 * in queues that a test fills beforehand. Calls that name a control pass through
 * app::requireControl before any state is read or written. Each dialog call records what it was
 * asked and then takes the reply at the front of its queue. With the queue empty, a question
 * throws, a text prompt accepts its default and a file dialog counts as cancelled. After the
 * operation, the test reads the recorded messages, counters and control states.
 */
#pragma once
// A scripted window for operation tests: answers come from queues, everything shown is recorded. Like the
// real window it knows only the form's controls and refuses an operation the control's kind does not take.
#include "app/shell/FormControls.h"
#include "app/shell/View.h"

#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace gondar::testing {

class FakeView : public app::View {
public:
    // The defaults are what a control not yet touched reports: visible, enabled, unchecked and
    // with nothing selected (-1). One struct serves all kinds of control, and the use passed to
    // the check decides which fields apply.
    struct Control {
        std::string text;
        bool checked = false;
        bool visible = true;
        int selected = -1;
        app::Rgb color;
        std::vector<std::string> items;
        bool enabled = true;
        std::set<std::string> hiddenColumns;
    };

    using Use = app::ControlUse;

    std::string text(std::string_view c) const override { return get(c, Use::Text).text; }
    // Keeps the new text and also adds it to the history, so a test can see values that a later
    // call overwrote. Text scripted through at() does not enter the history.
    void setText(std::string_view c, std::string_view t) override {
        at(c, Use::Text).text = std::string(t);
        texts.emplace_back(std::string(c), std::string(t));
    }
    bool isChecked(std::string_view c) const override { return get(c, Use::Check).checked; }
    void setChecked(std::string_view c, bool v) override { at(c, Use::Check).checked = v; }
    // No method here sets the selection; a test scripts it by writing to at(...).selected.
    int selectedIndex(std::string_view c) const override { return get(c, Use::Selection).selected; }
    void setVisible(std::string_view c, bool v) override { at(c, Use::Visibility).visible = v; }
    void setFontColor(std::string_view c, app::Rgb color) override { at(c, Use::FontColor).color = color; }
    void setEnabled(std::string_view c, bool v) override { at(c, Use::Enabled).enabled = v; }
    void setColumnHidden(std::string_view grid, std::string_view column, bool hidden) override {
        // A set makes hiding a column twice, or showing one that is not hidden, harmless.
        auto& columns = at(grid, Use::Columns).hiddenColumns;
        if (hidden)
            columns.emplace(column);
        else
            columns.erase(std::string(column));
    }
    std::vector<std::string> items(std::string_view c) const override { return get(c, Use::Items).items; }
    // Replaces the whole list and leaves the selected index as it was.
    void setItems(std::string_view c, const std::vector<std::string>& v) override { at(c, Use::Items).items = v; }

    void setWindowEnabled(bool enabled) override { windowEnabled = enabled; }
    void setWaitCursor(bool waiting) override {
        waitCursor = waiting;
        // Counts only the calls that turn the cursor on, so a test can tell it was shown even
        // after the operation has turned it off again.
        if (waiting) ++waitCursorShown;
    }
    void closeWindow() override { ++closeRequests; }

    void information(std::string_view message) override { informations.emplace_back(message); }
    app::Answer ask(std::string_view message, app::Question) override {
        // Recorded before the queue is checked, so the question can still be read after the
        // exception. The kind of question is not kept.
        questions.emplace_back(message);
        if (answers.empty()) throw std::logic_error("unexpected question: " + std::string(message));
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::string input(std::string_view, std::string_view prompt, std::string_view defaultText) override {
        // Prompts join the same list as questions, which keeps the order in which the two were
        // shown. The first argument is not recorded.
        questions.emplace_back(prompt);
        if (inputs.empty()) return std::string(defaultText);
        auto typed = inputs.front();
        inputs.pop_front();
        return typed;
    }
    void showError(std::string_view message) override { errors.emplace_back(message); }
    std::optional<std::vector<std::string>> openFiles(const app::OpenFileRequest& request) override {
        // The request is kept even when the dialog is then cancelled, so its settings can be
        // checked in both cases.
        openRequests.push_back(request);
        if (chosenFiles.empty()) return std::nullopt;
        auto files = chosenFiles.front();
        chosenFiles.pop_front();
        return files;
    }
    std::optional<std::string> saveFile(const app::SaveFileRequest& request) override {
        saveRequests.push_back(request);
        // As with opening files, an empty queue means the user cancelled.
        if (savePaths.empty()) return std::nullopt;
        auto path = savePaths.front();
        savePaths.pop_front();
        return path;
    }
    void openUrl(std::string_view url) override { openedUrls.emplace_back(url); }
    void rejectInput(std::string_view control) override {
        // Only a control that takes text can have its input rejected; the check comes first, so a
        // refused name is not recorded.
        app::requireControl(control, Use::Text);
        rejectedInputs.emplace_back(control);
    }

    void log(std::string_view line) override { logLines.emplace_back(line); }
    void clearLog() override { logLines.clear(); }
    // Only counts the calls; no events are handled, so nothing else runs in the middle of an
    // operation.
    void processMessages() override { ++pumps; }

    // The state of a control, to script it before an operation or to inspect it after; the name must be the
    // form's, and `use` what the operation does with it.
    Control& at(std::string_view c, Use use = Use::Visibility) {
        // Checked before the map is touched, because operator[] would quietly create an entry for
        // a misspelt name.
        app::requireControl(c, use);
        // The first access creates the control with its defaults. The reference stays valid as
        // other controls are added, since a map does not move its elements.
        return controls[std::string(c)];
    }
    Control get(std::string_view c, Use use = Use::Visibility) const {
        app::requireControl(c, use);
        const auto it = controls.find(std::string(c));
        // Returns a copy, or the defaults for a control not yet in the map. Reading therefore adds
        // no entry, and changing the result does not script the control; that takes at().
        return it == controls.end() ? Control{} : it->second;
    }

    std::map<std::string, Control> controls;
    // Replies are used from the front, so a test queues them in the order the operation will ask.
    // Those left over at the end show a dialog that did not appear.
    std::deque<app::Answer> answers;
    std::deque<std::string> inputs;
    std::deque<std::vector<std::string>> chosenFiles;
    std::deque<std::string> savePaths;
    std::vector<std::string> informations, questions, errors, logLines, openedUrls, rejectedInputs;
    std::vector<app::OpenFileRequest> openRequests;
    std::vector<app::SaveFileRequest> saveRequests;
    std::vector<std::pair<std::string, std::string>> texts; // every text set, in order
    bool windowEnabled = true, waitCursor = false;
    int pumps = 0;
    int waitCursorShown = 0;
    int closeRequests = 0;
};

} // namespace gondar::testing
