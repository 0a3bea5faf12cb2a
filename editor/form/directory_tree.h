#pragma once
// Dir1: an owner-drawn list box that shows the current path's chain from the
// drive's root (open folders, each level indented one step further) and then
// the current directory's subdirectories (closed folders).
#include <windows.h>

#include <string>
#include <vector>

namespace zindle {

class DirectoryTree {
public:
    void Attach(HWND list) { list_ = list; }
    // The current path ("c:\", "c:\maps\et"): always one that could be read.
    const std::wstring& Path() const { return path_; }
    // Makes `path` current when it can be read; otherwise leaves everything as
    // it was and returns the reason as text.
    bool SetPath(const std::wstring& path, std::wstring& failure);
    // The full path of a shown entry.
    std::wstring EntryPath(int index) const;
    // The height of an entry at `dpi`; the list's items all have this height.
    static UINT ItemHeight(UINT dpi);
    void Draw(const DRAWITEMSTRUCT& d, UINT dpi) const;

private:
    struct Entry {
        std::wstring path;
        std::wstring label;
        int level;
        bool open;
    };
    void Refill();
    HWND list_ = nullptr;
    std::wstring path_;
    std::vector<Entry> entries_;
};

}  // namespace zindle
