// Handing the selected entry's document to the word processor.
#include "document_library.h"
#include "platform.h"
#include "safe_write.h"

#include <system_error>

namespace velmora {

namespace {

std::optional<int> positionOfCaption(std::string_view caption)
{
    for (const TCatalogEntry& entry : DocumentCatalog())
        if (entry.caption == caption)
            return entry.position;
    return std::nullopt;
}

enum class HandOffState {
    Absent,
    Empty,        // a kill in an older version's write left it: it holds nothing of the user's
    UsersCopy,    // open as it is, never write
    DanglingLink,
    NotAFile,     // a folder, a device, a pipe: nothing to hand to a word processor
};

HandOffState handOffStateOf(const std::filesystem::path& target)
{
    std::error_code error;
    const std::filesystem::file_status own = std::filesystem::symlink_status(target, error);
    switch (own.type()) {
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none:  // cannot even look: the write reports it
        return HandOffState::Absent;
    case std::filesystem::file_type::regular: {
        const auto size = std::filesystem::file_size(target, error);
        return !error && size == 0 ? HandOffState::Empty : HandOffState::UsersCopy;
    }
    case std::filesystem::file_type::symlink: {
        // A link the user made: its file is theirs, whatever it holds.
        const std::filesystem::file_status pointed = std::filesystem::status(target, error);
        if (pointed.type() == std::filesystem::file_type::regular)
            return HandOffState::UsersCopy;
        return pointed.type() == std::filesystem::file_type::not_found ? HandOffState::DanglingLink
                                                                        : HandOffState::NotAFile;
    }
    default:
        return HandOffState::NotAFile;
    }
}

}  // namespace

SendOutcome SendCurrentToWord(const WorkFolder& folder, std::string_view caption, IFileOpener& opener,
                              DocumentLanguage language)
{
    if (caption.empty())
        return {};
    RequireWorkFolder(folder);
    const std::filesystem::path target = folder.HandOffPath(caption, language);
    SendOutcome outcome{SendOutcome::Kind::WroteFreshCopy, target};

    HandOffState state = handOffStateOf(target);
    if (state == HandOffState::Absent && !folder.EarlierFolderPath().empty()) {
        // A copy the user filled in under an older version is theirs still.
        const WorkFolder earlier(folder.EarlierFolderPath());
        if (handOffStateOf(earlier.HandOffPath(caption, language)) == HandOffState::UsersCopy) {
            outcome = {SendOutcome::Kind::OpenedEarlierCopy, earlier.HandOffPath(caption, language)};
            state = HandOffState::UsersCopy;
        }
    }
    switch (state) {
    case HandOffState::UsersCopy:
        if (outcome.kind == SendOutcome::Kind::WroteFreshCopy)
            outcome.kind = SendOutcome::Kind::OpenedUsersCopy;
        break;
    case HandOffState::NotAFile:
        throw LibraryError(ErrorKind::CannotOpenNotRegular, platform::PathText(target));
    case HandOffState::DanglingLink:
        throw LibraryError(ErrorKind::CannotCreateDanglingLink, platform::PathText(target));
    case HandOffState::Absent:
    case HandOffState::Empty: {
        const auto position = positionOfCaption(caption);
        const auto document = position ? StoredDocumentAt(*position, language) : std::nullopt;
        if (!document)
            throw LibraryError(ErrorKind::ResourceNotFound, std::string(caption));
        // Written from the stored document, never moved from r.rtf: another running
        // copy may rewrite r.rtf at any moment.
        const WriteMode mode = state == HandOffState::Empty ? WriteMode::Replace : WriteMode::NeverReplace;
        if (WriteFileSafely(target, *document, mode)) {
            // The hand-off takes the scratch copy's place, as the move it replaces did.
            if (platform::RegularFileHolds(folder.ScratchPath(language), *document)) {
                std::error_code ignored;
                std::filesystem::remove(folder.ScratchPath(language), ignored);
            }
        } else {
            // Another running copy made it meanwhile: that one is opened, as the user's.
            outcome.kind = SendOutcome::Kind::OpenedUsersCopy;
        }
        break;
    }
    }

    if (!opener.OpenWithRegisteredApplication(outcome.file))
        throw LibraryError(ErrorKind::CannotOpenWithApplication, platform::PathText(outcome.file));
    return outcome;
}

}  // namespace velmora
