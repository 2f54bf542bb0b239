#pragma once
// What a host can see of a model: each section's kind, name, resolution and visibility, with
// its children, read through ISection. The sequence fuzz target compares the picture the
// control's IModel gives with the picture of the file a save wrote, read by a model of its own.
// Compiled once per control build: ISection hands out its strings in the build's convention.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct IModel;

struct SectionPicture {
    std::string kind;
    std::string name;
    int resolution = 0;
    bool visible = false;
    std::vector<SectionPicture> children;

    bool operator==(const SectionPicture&) const = default;
};

struct ModelPicture {
    std::vector<SectionPicture> sections;

    bool operator==(const ModelPicture&) const = default;
    // Alike in all a model file keeps: a section's visibility is the session's, not the file's.
    bool SameOnFile(const ModelPicture& other) const;
    // One line for a report: each section as kind "name" resolution, children in brackets.
    std::string Text() const;
};

// The picture through the model's IModel; empty when a read fails, with the failing call in
// *failure.
std::optional<ModelPicture> PictureOf(IModel& model, std::string* failure);

// A model file as this process's own kernel reads it: its picture and the axes flags it keeps.
struct FileModel {
    ModelPicture picture;
    bool globalAxes = false;
    // Every section's local axes flag, top level and below, in the order of the picture.
    std::vector<bool> localAxes;
};

// Empty when the bytes are no model file the kernel reads. The kernel's messages are dropped.
std::optional<FileModel> ReadModelFile(const std::string& bytes);
