#pragma once
// Where laid-out DANFe pages are shown: the window's modal preview, or a recording fake in tests.
#include "danfe/layout/PageModel.h"

#include <vector>

namespace gondar::app {

class DanfePreview {
public:
    virtual ~DanfePreview() = default;
    // Shows the pages modally and returns when the preview is closed.
    virtual void show(const std::vector<danfe::Page>& pages) = 0;
    // Ends a preview being shown, as when the window closes; nothing when none is shown.
    virtual void close() = 0;
};

} // namespace gondar::app
