# SPDX-License-Identifier: MIT
# The Debian package quorvale_<version>_<arch>.deb, made by CPack's DEB
# generator from the install rules (cpack --preset release).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvale)
set(CPACK_PACKAGE_VENDOR Zemlora)
set(CPACK_PACKAGE_CONTACT "${QUORVALE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shows which installed fonts may be used commercially")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quorvale lists the installed font families, looks each one up in a built-in
database of font licence records, and sorts the fonts it knows into those whose
commercial use needs a licence and the others (free, or of unknown status).
.
The package holds the window, Quorvale, and the command-line audit,
quorvale-scan, which reads the installed fonts, a list of font names, or font
files and folders, and writes a text, JSON or CSV report for scripts and CI.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORVALE_HOMEPAGE}")
# The libraries come from dpkg-shlibdeps; the captions are Chinese and show as
# empty boxes without a CJK font; web links need xdg-open, and the window's
# 宋体 looks as meant in AR PL UMing (a CJK sans stands in without it).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-arphic-uming")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
