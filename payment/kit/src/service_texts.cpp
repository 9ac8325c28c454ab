// Tables of exchange states, internet statuses and error texts.
#include "kit/service_texts.h"

#include <iterator>

namespace paykit {
namespace {

struct NumberedText {
  std::uint32_t number;
  const char* text;
};

template <std::size_t N>
const char* look_up(const NumberedText (&table)[N], std::uint32_t number) {
  for (const NumberedText& entry : table) {
    if (entry.number == number) return entry.text;
  }
  return "";
}

constexpr const char* kStateTexts[] = {
    "Idle",           "Establishing connection", "Opening request",        "Adding request headers",
    "Sending request", "Querying request status", "Prompting for password", "Redirecting request",
    "Receiving response", "Closing connection",
};

constexpr NumberedText kStatusTexts[] = {
    {10, "Resolving name"},
    {11, "Name resolved"},
    {20, "Connecting to server"},
    {21, "Connected to server"},
    {30, "Sending request"},
    {31, "Request sent"},
    {40, "Receiving response"},
    {41, "Response received"},
    {42, "INTERNET_STATUS_CTL_RESPONSE_RECEIVED"},
    {43, "INTERNET_STATUS_PREFETCH"},
    {50, "Closing connection"},
    {51, "Connection closed"},
    {60, "INTERNET_STATUS_HANDLE_CREATED"},
    {70, "INTERNET_STATUS_HANDLE_CLOSING"},
    {100, "Request complete"},
    {110, "INTERNET_STATUS_REDIRECT"},
};

constexpr NumberedText kInternetErrorTexts[] = {
    {12001, "No more handles could be generated at this time."},
    {12002, "The request has timed out."},
    {12003, "An extended error was returned from the server."},
    {12004, "An internal error has occurred."},
    {12005, "The URL is invalid."},
    {12006, "The URL scheme could not be recognized, or is not supported."},
    {12007, "The server name could not be resolved."},
    {12008, "A protocol with the required capabilities was not found."},
    {12009, "The option is invalid."},
    {12010, "The length is incorrect for the option type."},
    {12011, "The option value cannot be set."},
    {12012, "Internet connection support is being shut down."},
    {12013, "The user name was not allowed."},
    {12014, "The password was not allowed."},
    {12015, "The login request was denied."},
    {12016, "The requested operation is invalid."},
    {12017, "The operation has been canceled."},
    {12018, "The supplied handle is the wrong type for the requested operation."},
    {12019, "The handle is in the wrong state for the requested operation."},
    {12020, "The request cannot be made on a proxy session."},
    {12021, "The registry value could not be found."},
    {12022, "The registry parameter is incorrect."},
    {12023, "Direct Internet access is not available."},
    {12024, "No context value was supplied."},
    {12025, "No status callback was supplied."},
    {12026, "There are outstanding requests."},
    {12027, "The information format is incorrect."},
    {12028, "The requested item could not be found."},
    {12029, "A connection with the server could not be established."},
    {12030, "The connection with the server was terminated abnormally."},
    {12031, "The connection with the server was reset."},
    {12032, "The action must be retried."},
    {12033, "The proxy request is invalid."},
    {12034, "User interaction is required to complete the operation."},
    {12036, "The handle already exists."},
    {12037, "The date in the certificate is invalid or has expired."},
    {12038, "The host name in the certificate is invalid or does not match."},
    {12039, "A redirect request will change a non-secure to a secure connection."},
    {12040, "A redirect request will change a secure to a non-secure connection."},
    {12041, "Mixed secure and non-secure connections."},
    {12042, "Changing to non-secure post."},
    {12043, "Data is being posted on a non-secure connection."},
    {12044, "A certificate is required to complete client authentication."},
    {12045, "The certificate authority is invalid or incorrect."},
    {12046, "Client authentication has not been correctly installed."},
    {12047, "An error has occurred in an asynchronous thread of the Internet functions."},
    {12048, "The protocol scheme has changed during a redirect operation."},
    {12049, "There are operations awaiting retry."},
    {12050, "The operation must be retried."},
    {12052, "The data being submitted to a secure connection is being redirected to a non-secure connection."},
    {12055, "The certificate contains errors."},
    {12057, "The revocation state of the certificate could not be checked."},
    {12110, "There is already an FTP request in progress on this session."},
    {12111, "The FTP session was terminated."},
    {12130, "A gopher protocol error occurred."},
    {12131, "The locator must be for a file."},
    {12132, "An error was detected while parsing the data."},
    {12133, "There is no more data."},
    {12134, "The locator is invalid."},
    {12135, "The locator type is incorrect for this operation."},
    {12136, "The request must be for a gopher+ item."},
    {12137, "The requested attribute was not found."},
    {12138, "The locator type is not recognized."},
    {12150, "The requested header was not found."},
    {12151, "The server does not support the requested protocol level."},
    {12152, "The server returned an invalid or unrecognized response."},
    {12153, "The supplied HTTP header is invalid."},
    {12154, "The request for an HTTP header is invalid."},
    {12155, "The HTTP header already exists."},
    {12156, "The HTTP redirection request failed."},
    {12157, "An error occurred in the secure channel support."},
    {12158, "The file could not be written to the cache."},
    {12159, "The TCP/IP protocol is not installed properly."},
    {12160, "The HTTP request was not redirected."},
};

// The system errors the platform's internet calls give besides their own numbers.
constexpr NumberedText kSystemErrorTexts[] = {
    {0, "The operation completed successfully."},
    {8, "Not enough storage is available to process this command."},
    {87, "The parameter is incorrect."},
    {122, "The data area passed to a system call is too small."},
};

}  // namespace

const char* ExchangeStateText(unsigned state) {
  return state < std::size(kStateTexts) ? kStateTexts[state] : "";
}

const char* InternetStatusText(std::uint32_t status) { return look_up(kStatusTexts, status); }

const char* InternetErrorText(std::uint32_t error) { return look_up(kInternetErrorTexts, error); }

std::string SystemErrorText(std::uint32_t error) {
  if (error >= 12000 && error < 13000) return InternetErrorText(error);
  return look_up(kSystemErrorTexts, error);
}

}  // namespace paykit
