// KMRCOMDevice's identifiers and the enumerations of its type library (one bit a value).
#pragma once

#include "platform/com/guid.h"

namespace device {

using platform::com::make_guid;

// An IID differs from the CLSID of its class, so CoCreateInstance needs one of each, as
// get_PortSettings does with CLSID_KMRPortSettings and IID_IKMRPortSettings.
inline constexpr platform::com::CLSID CLSID_KMRPortSettings = make_guid("2F9E6ADE-E162-11D1-A187-3277EB000000");
inline constexpr platform::com::CLSID CLSID_KMRDeviceIO = make_guid("AC186A31-E1F6-11D1-A189-463ACF000000");
inline constexpr platform::com::CLSID CLSID_KMRCOMDeviceNotify = make_guid("0719B402-E2EB-11D1-A18D-4890AE000000");
inline constexpr platform::com::IID IID_IKMRPortSettings = make_guid("2F9E6ADD-E162-11D1-A187-3277EB000000");
inline constexpr platform::com::IID IID_IKMRDeviceIO = make_guid("AC186A30-E1F6-11D1-A189-463ACF000000");
inline constexpr platform::com::IID IID_IKMRDeviceNotify = make_guid("0719B401-E2EB-11D1-A18D-4890AE000000");
inline constexpr platform::com::GUID LIBID_KMRCOMDEVICELib = make_guid("2F9E6AD0-E162-11D1-A187-3277EB000000");

// The value is a flag, not the rate: 9600 baud is 128, and the number 9600 names no enumerator.
enum BaudRates : int {
  Baud110 = 1, Baud150 = 2, Baud300 = 4, Baud600 = 8, Baud1200 = 16, Baud2400 = 32,
  Baud4800 = 64, Baud9600 = 128, Baud19200 = 256, Baud38400 = 512, Baud57600 = 1024, Baud115200 = 2048,
};
enum ParitySettings : int { ParityNone = 1, ParityEven = 2, ParityOdd = 4, ParityMark = 8, ParitySpace = 16 };
enum DataBitsSettings : int { Data5 = 1, Data6 = 2, Data7 = 4, Data8 = 8 };
// The numbers are not counts: two stop bits are 4, while 2 stands for one and a half.
enum StopBitsSettings : int { Stop1 = 1, Stop15 = 2, Stop2 = 4 };
// Off is 1 here and in the line settings below, so a plain test for non-zero would take it as on.
enum SoftwareHSSettings : int { SoftHSOff = 1, SoftHSOn = 2 };
enum CTSSettings : int { CTSOff = 1, CTSOn = 2 };
enum DSRSettings : int { DSROff = 1, DSROn = 2 };
enum DTRSettings : int { DTROff = 1, DTROn = 2, DTRHandshake = 4 };
enum RTSSettings : int { RTSOff = 1, RTSOn = 2, RTSHandshake = 4 };
// get_PortType answers with these; SerialPort is given only for a device that is a terminal.
enum PortTypes : int { SerialPort = 1, ParallelPort = 2 };

}  // namespace device
