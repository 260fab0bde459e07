# The decryption tests make their archives at test time with zip, 7z and the
# deterministic encrypting writer in tests/support.
target_compile_definitions(host_tests PRIVATE
  ENCRYPTED_ZIP_SCRIPT="${CMAKE_SOURCE_DIR}/tests/support/encrypted_zip.py")
