#pragma once
// A new file written in the target's folder and renamed over the target
// only once it is complete, so a failed save leaves the old file as it was,
// and a save ended by SIGINT or SIGTERM leaves no temporary file behind.
#include <cstddef>
#include <string>

class ReplacementFile {
public:
    // Creates the temporary file; ok() is false when that is impossible or
    // the target cannot be written.
    explicit ReplacementFile(const char* target);
    ~ReplacementFile();  // closes and removes the temporary file unless committed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Not ok() because the folder takes no new file.
    bool FolderNotWritable() const { return folderNotWritable_; }
    bool Write(const void* data, std::size_t size);
    bool WriteZeros(std::size_t size);
    // Flushes the data to the disk and closes the file.
    bool Close();
    // Renames the closed file over the target.
    bool Commit();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool created_ = false;
    bool committed_ = false;
    bool watched_ = false;  // removed should SIGINT or SIGTERM end the process
    bool folderNotWritable_ = false;
};
