// A terminal for tests: plays keys to the viewer and remembers what it showed.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "terminal.h"

namespace korv::testing {

class ScriptedTerminal : public Terminal {
public:
    // Each screen shown adds its first window row (24 columns) and, after a
    // "|", the row ten above the bottom (40 columns) to events; "closed" is
    // added when the terminal goes. A resize key makes the terminal 50 rows
    // high. After the last key comes ESC.
    ScriptedTerminal(std::deque<Key> keys, std::vector<std::string>& events, int rows = 25)
        : keys_(std::move(keys)), events_(events), rows_(rows) {}
    ~ScriptedTerminal() override { events_.push_back("closed"); }
    int Rows() const override { return rows_; }
    int Columns() const override { return 80; }
    bool HasColour() const override { return false; }
    void Show(const ScreenModel& screen) override {
        events_.push_back(screen.RowText(2).substr(0, 24) + "|" + screen.RowText(screen.Rows() - 10).substr(0, 40));
    }
    Key ReadKey() override {
        if (keys_.empty()) return NamedKey(KeyName::Escape);
        Key key = keys_.front();
        keys_.pop_front();
        if (key.name == KeyName::Resize) rows_ = 50;
        return key;
    }

private:
    std::deque<Key> keys_;
    std::vector<std::string>& events_;
    int rows_;
};

}  // namespace korv::testing
