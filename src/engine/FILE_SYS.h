#pragma once
// Data packs (password-protected zip archives) and the plain-file helpers of the game.
// No exception leaves any of these functions; failures are answered as values.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

struct zip;

namespace VEL {

// One entry of a directory listing.
struct DIR_ENTRY {
    int index = 0;     // position of the name in the sorted listing, counting from 0
    std::string name;  // bare name, no folder
};

// The pack selected for loaders; an empty path means plain files.
struct CURRENT_PACK {
    std::string path;      // pack path relative to the working directory, empty for none
    std::string password;  // the pack's password; never logged
};

// Where a read of a game file stopped.
enum class READ_STATUS {
    Ok,
    PackOpenFailed,  // the pack is missing or not an archive
    NotInPack,       // the pack has no member of that exact name
    PackReadFailed,  // wrong password, damaged member, short read or member too large
    FileFailed,      // plain file missing, unreadable or too large
};

// A pack reader: open a pack, find a member by exact name, read it with a password.
// One object is one reader; objects are independent, so each thread may use its own.
// The destructor releases the pack and the buffer.
class FILE_SYS {
public:
    // Largest member or whole file read into memory, in bytes.
    static constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

    FILE_SYS() = default;
    ~FILE_SYS();
    FILE_SYS(const FILE_SYS&) = delete;
    FILE_SYS& operator=(const FILE_SYS&) = delete;

    // 1 when the archive opened, -1 otherwise; a pack opened earlier is closed first.
    int OpenPack(const std::string& path);
    // Walks the members from the first and compares names byte for byte, case-sensitive.
    // 1 when found (it becomes the current member); -1 for no pack or an empty pack;
    // 0 after logging "Zip not find " + name when no member has that name.
    int FindInPack(const std::string& name);
    // FindInPack that logs nothing on a miss: for members that may be absent (a picture's denser twin).
    int LookUpInPack(const std::string& name);
    // Reads the current member with the password into Buffer(). 1 when exactly the member's
    // length arrived and the member checked out; -1 otherwise ("ReadError" when the read
    // itself failed after the member opened). A wrong password always fails.
    int ReadFromPack(const std::string& password);
    void FreePackBuffer();
    void ClosePack();

    // Bytes of the member last read; size() is the member's length.
    const std::vector<unsigned char>& Buffer() const { return buffer_; }
    std::vector<unsigned char> TakeBuffer();
    // Name of the member last found, as stored in the pack.
    const std::string& MemberName() const { return memberName_; }

    // ---- Whole reads (each opens the pack anew, searches it and closes it) ----

    // Reads one member of a pack; out is left empty on failure.
    static READ_STATUS ReadPackMember(const std::string& pack, const std::string& member,
                                      const std::string& password,
                                      std::vector<unsigned char>& out);
    static bool ReadMember(const std::string& pack, const std::string& member,
                           const std::string& password, std::vector<unsigned char>& out);
    // Reads a plain file into out (binary, whole, at most maxBytes and never more than kMaxReadBytes).
    // Only a regular file is read, and opening it never waits: a FIFO, a device or a folder standing at
    // path answers false at once, like a missing or unreadable file or one larger than the cap.
    static bool ReadPlainFile(const std::string& path, std::vector<unsigned char>& out,
                              std::size_t maxBytes = kMaxReadBytes);
    // Parses the plain file at path into doc with pugixml's options, read through ReadPlainFile (so
    // never from anything but a regular file); a file that cannot be read answers
    // status_file_not_found with doc empty, as pugixml's own load_file does for a missing one.
    static pugi::xml_parse_result LoadXmlFile(const std::string& path, pugi::xml_document& doc,
                                              unsigned int options = pugi::parse_default,
                                              pugi::xml_encoding encoding = pugi::encoding_auto);
    // Reads name from the current pack when one is selected, else the plain file name.
    static READ_STATUS ReadGameFile(const std::string& name, std::vector<unsigned char>& out);

    // ---- The current pack (process-wide, safe to use from any thread) ----

    static void SetCurrentPack(const std::string& path, const std::string& password);
    // Back to plain files; the password is forgotten too.
    static void ClearCurrentPack();
    static CURRENT_PACK GetCurrentPack();

    // Parses name from the current pack. Plain file when no pack is selected or the pack
    // cannot be opened (the document may then be empty); null when the pack opened but the
    // member cannot be found or read.
    static std::unique_ptr<pugi::xml_document> LoadXmlFromPack(const std::string& name);

    // ---- Plain files ----

    // True when the path exists (file or directory).
    static bool FileExists(const std::string& path);
    // The helpers below touch regular files only, like ReadPlainFile: anything else standing at path is
    // refused without waiting.
    // Truncates an existing file to zero length. True when it could NOT be opened.
    static bool ClearFile(const std::string& path);
    // Reads at most maxBytes from the start of a regular file. False when it is missing, not a regular
    // file or unreadable.
    static bool ReadFileHead(const std::string& path, std::size_t maxBytes, std::string& out);
    // Reads the whole file, creating it empty when missing. False when it cannot be opened or read.
    static bool ReadWholeFile(const std::string& path, std::string& out);
    // Adds text at the end, after a newline when the file is not empty. 1 when the file
    // cannot be opened or written, 0 otherwise.
    static int AppendLine(const std::string& path, const std::string& text);
    // Puts text at the start, followed by a newline when there was content. 1 when the file
    // cannot be opened or read (nothing written) or the write fails, 0 after writing.
    static int PrependLine(const std::string& path, const std::string& text);
    // Deletes the file when it exists. True when it did not exist.
    static bool DeleteFile(const std::string& path);
    // Replaces path as a whole: writes a new file beside it, flushes it to disk, renames it over
    // the old one and syncs the folder, so a crash or a full disk leaves the old or the new file,
    // never a cut one. False when any step failed (the old file is then untouched), with errno set to
    // that step's reason (ENOSPC for a full disk); never logs.
    static bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size);
    // Removes the temporary files WriteFileAtomic leaves in folder when its process is killed mid-write
    // (named "<name>.part-<pid>-<n>", pid no longer running); answers how many went. Not recursive.
    static int RemoveStaleTempFiles(const std::string& folder);
    // An XML document saved through WriteFileAtomic with pugixml's save options.
    static bool SaveXmlAtomic(const pugi::xml_document& doc, const std::string& path, const char* indent,
                              unsigned int flags, pugi::xml_encoding encoding);

    // ---- Player folders ----

    // True when name can be one folder below the data folder: not empty, not "." or "..",
    // and no '/', '\\' or NUL byte. Every other byte stays allowed (names are typed by players).
    static bool IsPlainFolderName(const std::string& name);
    // dataFolder + "/" + name; empty when name is not a plain folder name.
    static std::string PlayerFolder(const std::string& dataFolder, const std::string& name);

    // ---- Directories ----

    // Deletes everything below path and path itself, never following symbolic links
    // (a link is removed, not its target). True when all of it went; false for an empty path.
    static bool DeleteDirectory(const std::string& path);
    // 1 when path already exists, 0 when it was created, 2 when creation failed.
    static int MakeDirectory(const std::string& path);
    // Names in path matching pattern ('*' and '?'; "*.*" matches every name), without "."
    // and "..". Mode 0 lists everything, mode 1 only directories. Names are sorted and numbered 0, 1, 2 ...;
    // the answer runs from the highest index down, as a list built by adding at the head.
    static std::vector<DIR_ENTRY> ListDirectory(const std::string& path,
                                                const std::string& pattern, int mode);
    // Player data root: $XDG_DATA_HOME, else $HOME/.local/share, else the account's home
    // + "/.local/share"; created when missing. Empty when there is none.
    static std::string DocumentsFolder();
    // '*' any run, '?' one byte; byte-wise, case-sensitive. "*.*" matches everything.
    static bool MatchPattern(const std::string& name, const std::string& pattern);

private:
    struct zip* pack_ = nullptr;
    long long member_ = -1;  // index of the current member, -1 for none
    std::size_t memberSize_ = 0;
    bool memberReadable_ = true;  // the member's encryption is one the library can decrypt
    std::string memberName_;
    std::vector<unsigned char> buffer_;
};

}  // namespace VEL
