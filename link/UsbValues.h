#pragma once

#include "platform/HidBackend.h"

#include <atomic>
#include <cstdint>
#include <memory>

// Process-wide values of the device access. DevicePath, HidPaths and ReopenPaths live in the
// store (model/DataStore.h); the user-interface thread alone changes them.

// Identifiers the processor's HID interface must report.
constexpr std::uint16_t UsbVendorId = 0x0483;
constexpr std::uint16_t UsbProductId = 0x5750;
constexpr std::uint16_t UsbVersionNumber = 0x0200;
// Every input and output report: report id 0 followed by 64 bytes.
constexpr int ReportLength = platform::kReportSize;

// True while the device is open and present. The worker tests it between reports; the
// device-removal handling clears it.
extern std::atomic<bool> DeviceOpen;

// Index in ReopenPaths of the processor chosen for a firmware upgrade.
extern int ReopenPathIndex;

// The open device, or null. It is shared so that a worker still inside an exchange keeps the
// object alive while the user-interface thread closes it: after close() every call on it
// fails at once, and the last holder frees it.
std::shared_ptr<platform::HidDevice> UsbHandle();
void SetUsbHandle(std::shared_ptr<platform::HidDevice> device);
