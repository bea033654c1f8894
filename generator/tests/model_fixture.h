// A model read from one of the calculation files in fixtures/.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "generator/pier_model.h"
#include "testsupport.h"

/// Copies fixture `name` as TVK_WIN.CAL into a fresh folder and reads it.
struct ReadFixture {
    testsupport::TempDir dir;
    CPierModel model;

    explicit ReadFixture(const std::string& name)
    {
        std::filesystem::copy_file(Fixture(name), dir / CPierModel::kCalFile);
        model.Folder = dir.path();
        model.ReadCalFile();
    }
};
