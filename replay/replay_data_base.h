#pragma once
// The root of every replay record: records write their own lines of the text dump.

#include <iosfwd>
#include <string>

class ReplayDataBase {
public:
    virtual ~ReplayDataBase() = default;
    virtual void WriteText(std::ostream& out) const = 0;
    virtual std::string ToString() const = 0;

protected:
    ReplayDataBase() = default;
    ReplayDataBase(const ReplayDataBase&) = default;
    ReplayDataBase& operator=(const ReplayDataBase&) = default;
};
