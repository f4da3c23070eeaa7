#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

// A fresh director with a 720 x 1280 portrait window and a running empty scene.
class CoreSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::share();
        director->reset();
        auto view = std::make_unique<engine::View>("test", engine::Size{720, 1280});
        view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
        director->setView(std::move(view));
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { director->reset(); }

    // Runs `frames` frames of 1/60 s.
    void step(int frames) { director->stepFrames(frames); }

    engine::Director* director = nullptr;
    engine::RefPtr<engine::Scene> scene;
};
