#pragma once
// Records of typical objects of every class the kernel stores, written by the kernel itself
// from live objects: the starting points of the fuzz targets, and a check that each of them
// loads and stores back as it was.
#include <cstdint>
#include <string>
#include <vector>

struct SeedRecord {
    std::string name;                 // a file name: kind, class and what is typical about it
    std::vector<std::uint8_t> bytes;  // an input of LoadOneObject
};

std::vector<SeedRecord> MakeSeedRecords();
