#pragma once

// One simulated processor on a backend of its own, for the simulator tests: set up before
// each test function, torn down after it.

#include "simulator/SimulatedBackend.h"
#include "simulator/SimulatedProcessor.h"

#include <QCoreApplication>
#include <QObject>

#include <memory>

class SimulatedBench : public QObject {
protected:
    void setUpBench()
    {
        backend_ = std::make_unique<simulator::SimulatedBackend>();
        proc_ = backend_->addProcessor();
    }

    void tearDownBench()
    {
        device_.reset();
        proc_.reset();
        backend_.reset();
        // Deliver notifications still queued, so that they do not reach the next test's spies.
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<simulator::SimulatedBackend> backend_;
    std::shared_ptr<simulator::SimulatedProcessor> proc_;
    std::unique_ptr<platform::HidDevice> device_;
};
