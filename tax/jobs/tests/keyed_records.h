// The records of a keyed file along its first key, read with the record file library, for
// checking what a job wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "recfile/isam.h"

namespace jobtests {

inline std::vector<std::string> keyed_records(const std::string& path) {
  std::vector<std::string> records;
  recfile::IsamPtr file = recfile::isam_open(path.c_str(), 0x02 | 0x80);
  if (!file) {
    ADD_FAILURE() << "cannot open " << path << ": " << recfile::isam_error_text();
    return records;
  }
  const int length = recfile::isam_record_length(*file);
  std::uint8_t* buffer = recfile::isam_alloc_record(file.get(), 0);
  // A move past the last record reads nothing and leaves the end status.
  for (int got = recfile::isam_read_first(*file, buffer);
       got > 0 && recfile::isam_last_status(*file) != recfile::kStatusEnd; got = recfile::isam_read_next(*file, buffer))
    records.emplace_back(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
  recfile::isam_free_record(buffer);
  recfile::isam_close(std::move(file));
  return records;
}

}  // namespace jobtests
