// The document library: the catalogue of the templates, the store built into
// the program, the work folder with its scratch files, the display cycle and the
// hand-off to the word processor. Standard C++ only; it reads no environment and
// owns no window: the caller passes in the work folder, the view and the opener.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace velmora {

// What failed; the window words each kind in the user's language. The comment
// gives the English message, with %s for the error's subject.
enum class ErrorKind {
    Message,                    // the subject is the whole message
    ResourceNotFound,           // "Resource %s not found"
    CannotCreateFile,           // "Cannot create file %s"
    CannotCreateNotRegular,     // "Cannot create file %s: not a regular file"
    CannotCreateDanglingLink,   // "Cannot create file %s: a link to a missing file is in its place"
    CannotOpenFile,             // "Cannot open file %s"
    CannotOpenNotRegular,       // "Cannot open file %s: not a regular file"
    CannotOpenWithApplication,  // "Cannot open file %s with the application registered for it"
    StreamWriteError,           // "Stream write error"
    FailedToLoadStream,         // "Failed to Load Stream"
    NoHomeFolder,               // "No home folder is set, so there is no work folder to write documents to"
};
// How many kinds there are: a new kind goes last, and the count is taken from it.
inline constexpr int kErrorKindCount = static_cast<int>(ErrorKind::NoHomeFolder) + 1;

// Why the system refused a file operation, in the few kinds a user can act on.
enum class FileErrorReason {
    None,
    AccessDenied,   // no right to write there
    ReadOnlyDisk,   // the disk or share is write-protected
    DiskFull,       // no space left, or the user's quota is used up
    NotFound,       // the folder (or a folder above it) does not exist
    AlreadyExists,  // a file of that name is in the way
    InUse,          // another program holds the file open
    BadName,        // the system does not accept the name
    Other,          // anything else: the system's own words are shown
};

// The English message of an error of this kind about `subject`.
std::string EnglishMessage(ErrorKind kind, std::string_view subject);

// Every failure the library reports: a kind, its subject (a path as UTF-8, or a
// resource name) and the system's reason when the system refused (else empty: on
// POSIX systems an errno value, on Windows a GetLastError() code).
// what() is the English message.
class LibraryError : public std::runtime_error {
public:
    LibraryError(ErrorKind kind, std::string subject = {}, std::error_code reason = {})
        : std::runtime_error(EnglishMessage(kind, subject))
        , m_kind(kind)
        , m_subject(std::move(subject))
        , m_reason(reason)
    {
    }
    // A message of its own (kind Message).
    explicit LibraryError(const std::string& message)
        : LibraryError(ErrorKind::Message, message)
    {
    }

    ErrorKind Kind() const { return m_kind; }
    const std::string& Subject() const { return m_subject; }
    const std::error_code& Reason() const { return m_reason; }

private:
    ErrorKind m_kind;
    std::string m_subject;
    std::error_code m_reason;
};

// ---------------------------------------------------------------- catalogue

// The list shows the catalogue's 41 entries (positions 0 to 40), then the group
// "More templates" (positions 41 and on); the position rule below covers both.
constexpr int kCatalogueCount = 41;
constexpr int kMoreTemplateCount = 12;
constexpr int kDocumentCount = kCatalogueCount + kMoreTemplateCount;

// Whether the template at `position` belongs to the group "More templates".
constexpr bool IsInMoreTemplates(int position)
{
    return position >= kCatalogueCount && position < kDocumentCount;
}

struct TCatalogEntry {
    int position;              // 0-based place in the list, also its absolute index
    std::string_view caption;  // UTF-8; also the hand-off file's name without ".rtf"
    int imageIndex;            // picture shown normally
    int selectedIndex;         // picture shown while selected
    int stateIndex;            // none: -1
    int overlayIndex;          // none: -1
};

// Every entry in list order, the catalogue's then the group's: entry p has position
// p, which selects the document, so never sort it.
const std::array<TCatalogEntry, kDocumentCount>& DocumentCatalog();

struct CalendarDate {
    int year;
    int month;
    int day;
};

// The edition of the law the catalogue's templates were last checked against, and
// the one the group "More templates" was written to.
constexpr CalendarDate kTemplatesCheckedOn{2026, 9, 6};
constexpr CalendarDate kMoreTemplatesCheckedOn{2026, 9, 6};

// ---------------------------------------------------------------- store

// "t_" followed by position + 1 for 0 <= position < kDocumentCount, otherwise none.
std::optional<std::string> ResourceNameOf(int position);

// The stored bytes of the document named `resourceName` of type `type`, matched
// without regard to case ("t_7" finds "T_7"); none when there is no such block.
// The span points into the program's read-only data and is valid for its lifetime.
std::optional<std::span<const std::byte>> FindStoredDocument(std::string_view resourceName,
                                                             std::string_view type = "FILE");

// Writes the stored document `resourceName` to `path`, replacing an existing file
// (or link) in one step, so that nobody ever reads it half-written. Throws
// LibraryError "Resource %s not found", "Cannot create file %s" or "Stream write
// error"; on every error the old file is left as it was.
void ExtractDocument(std::string_view resourceName, const std::filesystem::path& path);

// ---------------------------------------------------------------- Kazakh texts and guidance

// Beside each Russian document the store may hold its Kazakh text (blocks of type
// "KAZAKH", named like the Russian ones: "T_1" …) and its guidance page (type
// "GUIDANCE"): what the document is for, the articles it rests on, common mistakes.
// The guidance is for reading only: it is never handed off, filled in or printed
// with the document.
inline constexpr std::string_view kKazakhType = "KAZAKH";
inline constexpr std::string_view kGuidanceType = "GUIDANCE";

// Which text of a template: the Russian document (the list's own) or its Kazakh text.
enum class DocumentLanguage { Russian, Kazakh };

// The stored bytes (RTF) of the template at `position` in that language; none for a
// position outside the list or a template without a Kazakh text.
std::optional<std::span<const std::byte>> StoredDocumentAt(int position,
                                                           DocumentLanguage language = DocumentLanguage::Russian);
// The same for a template the caller cannot do without; throws LibraryError
// (ResourceNotFound, naming the stored block) when it is not there.
std::span<const std::byte> RequireStoredDocumentAt(int position,
                                                   DocumentLanguage language = DocumentLanguage::Russian);

// Whether the template at `position` has a Kazakh text.
bool HasKazakhText(int position);

// The Kazakh caption (UTF-8) of the template at `position`; empty when it has no
// Kazakh text. The view points into the program's read-only data.
std::string_view KazakhCaptionAt(int position);

// The stored guidance (RTF) of the template at `position`; none when it has none.
std::optional<std::span<const std::byte>> GuidanceAt(int position);

// ---------------------------------------------------------------- work folder

// The folder the program writes to, and the scratch files in it; and the folder an
// older version wrote the user's copies to, still read so none of them is lost.
class WorkFolder {
public:
    explicit WorkFolder(std::filesystem::path folder, std::filesystem::path earlierFolder = {});

    const std::filesystem::path& WorkFolderPath() const { return m_folder; }
    // Empty when there is none, or when it is the work folder itself.
    const std::filesystem::path& EarlierFolderPath() const { return m_earlierFolder; }
    std::filesystem::path CurrentScratchPath() const { return m_folder / "r.rtf"; }
    std::filesystem::path SecondScratchPath() const { return m_folder / "k.rtf"; }
    // The hand-off file of the entry with this caption: folder / (caption + ".rtf"),
    // for its Kazakh text folder / (caption + " (каз).rtf").
    std::filesystem::path HandOffPath(std::string_view caption,
                                      DocumentLanguage language = DocumentLanguage::Russian) const;
    // The scratch file the view of that language loads: r.rtf, or k.rtf for Kazakh.
    std::filesystem::path ScratchPath(DocumentLanguage language) const
    {
        return language == DocumentLanguage::Kazakh ? SecondScratchPath() : CurrentScratchPath();
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_earlierFolder;
};

// "XELD" inside the given documents folder, on every system: it is the user's own, so
// nobody else can read the filled documents (names, IINs, salaries) or plant links
// where we write. An empty documents folder (no home folder) gives an empty path: no
// work folder.
std::filesystem::path DefaultWorkFolderPath(const std::filesystem::path& documentsFolder);

// The one folder for every user that versions before this one wrote to: c:\XELD on
// Windows; none elsewhere.
std::filesystem::path EarlierWorkFolderPath();

// Throws LibraryError when the folder's path is empty (no home folder to keep it in).
void RequireWorkFolder(const WorkFolder& folder);

// Deletes r.rtf, then k.rtf, each only when it is a file or a link (a folder of that
// name stays); a missing or undeletable file is passed over silently.
void DeleteScratchFiles(const WorkFolder& folder);

// Deletes the scratch files, creates the folder (one level) and removes what a
// killed write left in it; never reports. Does nothing without a work folder.
void PrepareWorkFolder(const WorkFolder& folder);

// ---------------------------------------------------------------- display cycle

// What the display cycle needs of the document view.
class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    // Replaces the view's content with the RTF file at `path`. Throws
    // LibraryError "Cannot open file %s" or "Failed to Load Stream".
    virtual void LoadRichTextFile(const std::filesystem::path& path) = 0;
    // Replaces the view's content with `document`, the bytes just written to the
    // scratch file `path`: what this selection wrote, not what the file holds a moment
    // later (another running copy shares it). Throws LibraryError "Failed to Load Stream".
    virtual void LoadWrittenRichText(std::span<const std::byte> document, const std::filesystem::path& path) = 0;
    virtual void Clear() = 0;
};

// Extracts the document at `position` to r.rtf and has the view show what was
// written. Does nothing for a position outside the list; on an extraction error (or a
// missing work folder) the view is cleared, so that it never shows one document
// under another's entry, and the error is thrown.
void ShowDocumentAt(int position, IDocumentView& view, const WorkFolder& folder);

// The same for the Kazakh text, through k.rtf. Returns whether the template has one;
// without one the view is cleared and k.rtf is left alone.
bool ShowKazakhDocumentAt(int position, IDocumentView& view, const WorkFolder& folder);

// ---------------------------------------------------------------- send to word

// Asks the desktop to open a file with the application registered for its type,
// its window brought up restored.
class IFileOpener {
public:
    virtual ~IFileOpener() = default;
    // Returns false when the request could not even be made (no opener on the system).
    virtual bool OpenWithRegisteredApplication(const std::filesystem::path& file) = 0;
};

// What Send to Word did, for the window to report.
struct SendOutcome {
    enum class Kind {
        Nothing,              // no entry selected
        WroteFreshCopy,       // the stored document written to the hand-off file
        OpenedUsersCopy,      // the user's existing hand-off file opened as it is
        OpenedEarlierCopy,    // the user's copy in the earlier versions' folder opened
    };
    Kind kind = Kind::Nothing;
    std::filesystem::path file;  // the file handed to the word processor
};

// Hands the document of the entry with `caption` to the word processor: opens an
// existing hand-off file as it is (or, when there is none, the user's copy of that
// name in the earlier versions' folder); else writes the stored document there whole
// (an empty file counts as none: it holds nothing of the user's), never replacing a
// file of the user's, and removes r.rtf when it holds the same document. Does
// nothing for an empty caption. Throws LibraryError on a failed write ("Cannot
// create file %s", "Stream write error"), for a hand-off path that is not a regular
// file, or when the open request fails. For the Kazakh text the same, with the
// Kazakh hand-off file and k.rtf ("Resource %s not found" when it has none).
SendOutcome SendCurrentToWord(const WorkFolder& folder, std::string_view caption, IFileOpener& opener,
                              DocumentLanguage language = DocumentLanguage::Russian);

}  // namespace velmora
