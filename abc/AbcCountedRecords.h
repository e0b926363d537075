// The shape most arrays of an ABC file take: a count, then that many records of at least a known
// size. The count is held to the bytes left before the array is sized, and each record is read
// under its own name, so that a message about it says which one it was.
#ifndef VORNICK_ABC_ABCCOUNTEDRECORDS_H
#define VORNICK_ABC_ABCCOUNTEDRECORDS_H

#include "abc/AbcAllocation.h"
#include "abc/AbcCursor.h"

#include <concepts>
#include <cstdint>

struct AbcRecordRun
{
    // The records in the message about a count that the file cannot hold: "animations".
    const char* what = nullptr;
    // The least one record takes in the file.
    std::uint64_t leastBytes = 0;
    // Each record's name in messages, as a record of the section ("animation" 3) or as a part of
    // the current record ("key" 3 of an animation); neither for records too small to name.
    const char* record = nullptr;
    const char* part = nullptr;
    // Bytes that counts read earlier announce for after these records.
    std::uint64_t promised = 0;
};

// Sizes `records` for `count` and reads each with readOne(record) or readOne(record, index).
template <class T, class ReadOne>
void ReadCountedRecords(CAbcCursor& f, std::uint64_t count, const AbcRecordRun& run,
                        abc::Array<T>& records, ReadOne&& readOne)
{
    f.RequireRecords(count, run.leastBytes, run.what, run.promised);
    records.resize(count);
    for (std::uint64_t i = 0; i < count; ++i)
    {
        if (run.record)
            f.SetRecord(run.record, i);
        else if (run.part)
            f.SetPart(run.part, i);
        if constexpr (std::invocable<ReadOne&, T&, std::uint64_t>)
            readOne(records[i], i);
        else
            readOne(records[i]);
    }
}

// Refuses a section's own count of its records (read just before) that differs from the number
// the Header announces.
void RequireAnnouncedCount(CAbcCursor& f, const char* what, std::uint64_t count,
                           std::uint64_t announced);

// The records of a section whose number the Header announces: the count, read as the record
// `countRecord`, must be the Header's.
template <class T, class ReadOne>
void ReadAnnouncedRecords(CAbcCursor& f, const char* countRecord, std::uint64_t announced,
                          const AbcRecordRun& run, abc::Array<T>& records, ReadOne&& readOne)
{
    f.SetRecord(countRecord);
    const std::uint32_t count = f.U32();
    RequireAnnouncedCount(f, run.what, count, announced);
    ReadCountedRecords(f, count, run, records, readOne);
}

#endif
