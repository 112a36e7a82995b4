#pragma once

// A window holding work that closing it throws away (an entry form's lines
// not saved yet). Before the window host closes every window it asks its
// children through this, so the operator is asked once, not surprised.
class UnsavedWork {
public:
    virtual ~UnsavedWork() = default;
    virtual bool hasUnsavedWork() const = 0;
};
