#pragma once
// Result codes of the COM boundary. Values are the platform's own bit patterns, because hosts
// compare them exactly. HRESULT is 32 bits whatever the host's long is.
#include <cstdint>

using HRESULT = std::int32_t;

namespace com_detail {
// Codes with the severity bit set do not fit int32 as literals; this names the bit pattern.
constexpr HRESULT FromBits(std::uint32_t bits) { return static_cast<HRESULT>(bits); }
}  // namespace com_detail

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;

constexpr HRESULT E_NOTIMPL = com_detail::FromBits(0x80004001u);
constexpr HRESULT E_NOINTERFACE = com_detail::FromBits(0x80004002u);
constexpr HRESULT E_POINTER = com_detail::FromBits(0x80004003u);
constexpr HRESULT E_FAIL = com_detail::FromBits(0x80004005u);
constexpr HRESULT E_UNEXPECTED = com_detail::FromBits(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = com_detail::FromBits(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = com_detail::FromBits(0x80070057u);

constexpr HRESULT CLASS_E_NOAGGREGATION = com_detail::FromBits(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = com_detail::FromBits(0x80040111u);
constexpr HRESULT SELFREG_E_TYPELIB = com_detail::FromBits(0x80040200u);
constexpr HRESULT SELFREG_E_CLASS = com_detail::FromBits(0x80040201u);

constexpr HRESULT DISP_E_PARAMNOTFOUND = com_detail::FromBits(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = com_detail::FromBits(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = com_detail::FromBits(0x80020006u);
constexpr HRESULT DISP_E_BADINDEX = com_detail::FromBits(0x8002000Bu);
// The kernel's answer to every null out-pointer, QueryInterface included.
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = com_detail::FromBits(0x8002000Fu);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = com_detail::FromBits(0x8002802Bu);

// Two results that the kernel's interfaces return although their severity bit is clear, so
// SUCCEEDED counts them as success. Hosts compare exact values; callers inside the kernel test
// for S_OK rather than SUCCEEDED.
// A wrapper whose element is gone: the plain Win32 error number, not turned into an HRESULT.
constexpr HRESULT ERROR_INTERNAL_ERROR = 1359;
// The element or its owner refused a change and the element is as it was.
constexpr HRESULT HR_CHANGE_REFUSED = 0x0801A001;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
