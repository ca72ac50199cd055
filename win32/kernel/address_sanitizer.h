// Whether this build runs under AddressSanitizer: GCC announces it with __SANITIZE_ADDRESS__,
// clang through __has_feature. Where it does, VURO_ADDRESS_SANITIZER is defined.
#ifndef VURO_KERNEL_ADDRESS_SANITIZER_H
#define VURO_KERNEL_ADDRESS_SANITIZER_H

#if defined(__SANITIZE_ADDRESS__)
#define VURO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VURO_ADDRESS_SANITIZER 1
#endif
#endif

#endif
