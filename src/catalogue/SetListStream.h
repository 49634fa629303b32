#pragma once
// The emulator's set list taken as a stream: cut into records as it arrives, and kept on disk
// rather than in memory, so generating the dat files of a list of any size holds about one
// record at a time.

#include <functional>
#include <string>
#include <string_view>

// Cuts the set list piece by piece exactly as the whole list would be cut: the first line (the
// banner) is skipped, records are separated by line feed + carriage return and every record ends
// with that separator; the text after the last separator is no record. Only the record being read
// (and the rest of the current piece) is held.
class ListSetsCutter {
public:
    // The record's text and its game number (its position in the list, from 1).
    using RecordSink = std::function<void(std::string_view record, int gameNumber)>;
    explicit ListSetsCutter(RecordSink sink) : sink_(std::move(sink)) {}

    void Feed(std::string_view piece);

private:
    RecordSink sink_;
    std::string buf_;
    size_t start_ = 0;    // buf_[start_] is the line feed that ends the banner or the last record
    size_t scanFrom_ = 1; // where the search for the next line end or separator goes on
    bool bannerSkipped_ = false;
    int counter_ = 0;
};

// Records in an unlinked temporary file (nothing is left behind when the program is killed),
// read back last first.
class RecordSpool {
public:
    RecordSpool() = default;
    ~RecordSpool();
    RecordSpool(const RecordSpool&) = delete;
    RecordSpool& operator=(const RecordSpool&) = delete;

    // In `dir`, else in the system's temporary directory. False when neither takes a file.
    bool Open(const std::string& dir);
    // False when the record could not be written; the spool then ends with the record before it.
    bool Append(std::string_view record, int gameNumber);
    // Calls f for every record from the last to the first; false on a read error.
    bool ReadBackwards(const std::function<void(std::string_view record, int gameNumber)>& f) const;

private:
    int fd_ = -1;
    long long end_ = 0; // the end of the last whole record
};
