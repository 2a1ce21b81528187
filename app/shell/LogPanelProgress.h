#pragma once
// Progress as the window shows it: lines in the log panel, the step in a caption when the feature has one, and,
// for work that lets the window live meanwhile, queued input handled whenever the work asks whether to stop.
#include "app/shell/View.h"
#include "store/progress/Progress.h"

#include <string>
#include <string_view>

namespace gondar::app {

// Whether the window handles queued input while the work runs, or stays blocked until it ends (the requests).
enum class WhileWorking { Block, HandleInput };

class LogPanelProgress final : public store::Progress {
public:
    // `captionControl` shows the step; none leaves steps unshown.
    explicit LogPanelProgress(app::View& view, WhileWorking whileWorking = WhileWorking::Block,
                              std::string_view captionControl = {})
        : view_(view), whileWorking_(whileWorking), captionControl_(captionControl) {}

    void log(std::string_view line) override { view_.log(line); }
    void step(std::string_view caption) override {
        if (!captionControl_.empty()) view_.setText(captionControl_, caption);
    }
    bool stopRequested() override {
        if (whileWorking_ == WhileWorking::HandleInput) view_.processMessages();
        return false; // the window offers no stop button
    }

private:
    app::View& view_;
    WhileWorking whileWorking_;
    std::string captionControl_;
};

} // namespace gondar::app
