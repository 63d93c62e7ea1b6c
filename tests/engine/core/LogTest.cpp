/*
 * Checks the text form of a log line and the way lines reach the registered sinks, stamped with
 * the game time of the living world.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::LogLine;

TEST(LogTest, LinesReadAsTheRunPrintsThem) {
    // The time is rounded to three decimals and set right in nine characters, the level padded to
    // five. A longer time, as in the third case, widens the field and is not cut.
    EXPECT_EQ(engine::FormatLogLine({12.3456, LogLevel::Info, "MainMenu"}), "[   12.346] info  MainMenu");
    EXPECT_EQ(engine::FormatLogLine({0, LogLevel::Warning, "w"}), "[    0.000] warn  w");
    EXPECT_EQ(engine::FormatLogLine({123456.5, LogLevel::Error, "e"}), "[123456.500] error e");
}

TEST(LogTest, LinesCarryGameTimeAndReachEverySink) {
    auto first = std::make_shared<engine::CaptureLogSink>();
    auto second = std::make_shared<engine::CaptureLogSink>();
    Log::AddSink(first);
    Log::AddSink(second);
    {
        engine::World world;
        // 30 frames of 1/60 s put the clock at 0.5.
        world.RunFrames(30);
        Log::Warningf("{} apples", 3);
    }
    // Removed before the second line, so this sink keeps only one.
    Log::RemoveSink(second);
    Log::Error("after");
    Log::RemoveSink(first);
    ASSERT_EQ(first->lines.size(), 2u);
    EXPECT_NEAR(first->lines[0].time, 0.5, 1e-9);
    EXPECT_EQ(first->lines[0].level, LogLevel::Warning);
    EXPECT_EQ(first->lines[0].text, "3 apples");
    EXPECT_EQ(first->lines[1].time, 0.0) << "no world: time 0";
    EXPECT_EQ(second->lines.size(), 1u);
    EXPECT_EQ(first->Count("apples"), 1u);
    EXPECT_TRUE(first->Contains("after"));
}

}  // namespace
