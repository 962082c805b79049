#pragma once
// A data module whose Database1 holds the connection of a small embedded host database, as
// after DBSync.

#include "EmbeddedHost.h"
#include "data/TDataModule_Library.h"

#include <gtest/gtest.h>

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override { dataModule.Database1.setHandle(host.handle()); }

    EmbeddedHost host;
    data::TDataModule_Library dataModule;
};
