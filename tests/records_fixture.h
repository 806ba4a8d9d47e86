// Tests of the record file itself: TAVI.ARE in the test's own directory, no window needed.
#pragma once

#include "program_fixture.h"

#include <filesystem>
#include <string>

class RecordsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        path_ = (directory() / "TAVI.ARE").string();
        app.recordPath = path_.data();
        headless::clearLogs();
    }

    std::filesystem::path records() const { return path_; }

    std::string path_;  // app.recordPath points into it
};
