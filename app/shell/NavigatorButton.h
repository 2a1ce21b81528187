#pragma once

namespace gondar::app {

// The ten commands of the record navigator, in the order it shows them.
enum class NavigatorButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

} // namespace gondar::app
