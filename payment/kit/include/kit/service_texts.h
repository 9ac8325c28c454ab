// The texts of the payment service's diagnostics: the frames around each message, the messages
// themselves, and the tables that name exchange states, internet statuses and error numbers.
#pragma once

#include <cstdint>
#include <string>

namespace paykit {

// Frames, each holding one message in its "%s".
constexpr const char* kFrameErrorMessage = "\n\nError Message:  %s";
constexpr const char* kFramePaymentServiceMessage = "\n\nPayment Service Message:  %s";

// Messages of the payment service.
constexpr const char* kTextErrorReadingItem = "Error reading %s from %s.";
constexpr const char* kTextSessionNotInitialized =
    "An error occurred initializing the Win32 Internet functions.  Last System Error:  %s (0x%08lX).";
constexpr const char* kTextTimedOut = "Timed out waiting for a response from the server.";
constexpr const char* kTextInternetSessionLine =
    "\n\nInternet Session Message:  %s; State:  %s (%u); Internet Error:  %s (%lu); Internet Status:  %s (%lu); "
    "Last System Error:  %s (0x%08lX).";
constexpr const char* kTextReplyTooLarge = "The response from the server is longer than %lu bytes.";
constexpr const char* kTextCredentialsInClear =
    "Warning:  the %s credentials were sent in clear (Basic authentication without a secure connection).";

// States of one exchange, in the order an exchange passes them.
enum ExchangeState : unsigned {
  kStateIdle = 0,
  kStateEstablishingConnection = 1,
  kStateOpeningRequest = 2,
  kStateAddingRequestHeaders = 3,
  kStateSendingRequest = 4,
  kStateQueryingRequestStatus = 5,
  kStatePromptingForPassword = 6,
  kStateRedirectingRequest = 7,
  kStateReceivingResponse = 8,
  kStateClosingConnection = 9,
};

// "Idle" ... "Closing connection"; "" for a number outside the table.
const char* ExchangeStateText(unsigned state);
// The internet library's status numbers (10 "Resolving name" ... 110), "" for others.
const char* InternetStatusText(std::uint32_t status);
// The meaning of an internet error number 12001-12160, "" for one without a text.
const char* InternetErrorText(std::uint32_t error);
// The system's message for an error number ("" when it has none).
std::string SystemErrorText(std::uint32_t error);

}  // namespace paykit
