#pragma once

// A window that holds one document of the shop's data: an entry form with
// the lines it staged, a viewer showing a stored document. When the data are
// replaced or emptied under it, the window host closes it rather than let it
// show (or save) rows that are gone; before that it asks the operator once
// when one of them holds work that closing throws away.
class UnsavedWork {
public:
    virtual ~UnsavedWork() = default;
    // Lines added or removed and not saved yet, which closing abandons.
    virtual bool hasUnsavedWork() const = 0;
};
