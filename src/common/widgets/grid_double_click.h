#pragma once

#include <functional>

class QAbstractItemView;

// A double-click anywhere in a grid, over a row or in the empty room below
// the last one. The view itself reports only those over a cell, but a grid's
// double-click command answers an empty grid too, with its no-row message.
namespace GridDoubleClick {

// `run` is called for every left-button double-click in the view's viewport;
// the view does nothing else with it.
void connect(QAbstractItemView *view, std::function<void()> run);

} // namespace GridDoubleClick
