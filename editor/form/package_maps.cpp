#include "editor/form/package_maps.h"

#include <windows.h>

#include "editor/win32/text.h"
#include "rotation/files/file_system.h"
#include "rotation/packages/package_reader.h"

namespace zindle {

namespace {

// A name inside a package is bytes, which the game compares as they are and
// the writer writes in the system's code page; read in that code page, the
// name goes back to the same bytes when it is written.
std::wstring FromPackageBytes(const std::string& bytes) {
    if (bytes.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

}  // namespace

BrowsedPackages::BrowsedPackages(const std::wstring& folder) {
    try {
        folder_ = SystemPackages().OpenFolder(win32::Narrow(folder));
    } catch (const FileFailure& f) {
        problem_ = win32::Widen(f.reason());
    }
}

PackageMaps BrowsedPackages::Read(const std::wstring& entry) {
    PackageMaps out;
    if (!folder_) {
        out.problem = problem_;
        return out;
    }
    try {
        std::unique_ptr<PackageFile> file = folder_->OpenPackage(win32::Narrow(entry));
        PackageContents contents = ReadPackage(*file, false);
        out.maps.reserve(contents.maps.size());
        for (const std::string& m : contents.maps) out.maps.push_back(FromPackageBytes(m));
    } catch (const PackageUnreadable& e) {
        out.problem = win32::Widen(e.what());
    } catch (const FileFailure& f) {
        out.problem = win32::Widen(f.reason());
    }
    return out;
}

}  // namespace zindle
