# Most of a cold build went into reading the same Qt, standard library and
# gtest headers again for every source file. With REDOX_PCH each kind of
# target reads them once into a precompiled header that all targets of that
# kind share: "logic" (QtCore, QtGui), "ui" (the windows, the program and
# the benchmarks: QtWidgets besides) and "test" (gtest and gmock besides).
# The first target of a kind owns the header, the others reuse it, so the
# targets of a kind must keep the compile flags alike (defines that the
# headers below never test, such as QT_SVG_LIB or REDOX_FIXTURES, may
# differ). GCC says so with -Winvalid-pch when a header cannot be used.
#
# A precompiled header changes with its build folder, so ccache could never
# share a result between two folders: where a compiler cache is at hand it
# does better on its own, and REDOX_PCH is off by default.

set(REDOX_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <limits>
    <memory> <optional> <span> <string> <string_view> <vector>)
set(REDOX_PCH_LOGIC ${REDOX_PCH_STD} <QByteArray> <QColor> <QDir> <QFile> <QFileInfo> <QFont>
    <QImage> <QObject> <QPainter> <QRegularExpression> <QString> <QStringList> <QTextStream>
    <QTimer>)
set(REDOX_PCH_UI ${REDOX_PCH_LOGIC} <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog>
    <QFormLayout> <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QMenu>
    <QPlainTextEdit> <QPushButton> <QSpinBox> <QVBoxLayout> <QWidget>)
set(REDOX_PCH_TEST ${REDOX_PCH_UI} <QTemporaryDir> <gmock/gmock.h> <gtest/gtest.h>)

# Uses the shared precompiled header of the given kind (logic, ui, test) in
# target; the first target of a kind makes it.
function(redox_precompile target kind)
  if(NOT REDOX_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY REDOX_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    string(TOUPPER ${kind} list)
    target_precompile_headers(${target} PRIVATE ${REDOX_PCH_${list}})
    set_property(GLOBAL PROPERTY REDOX_PCH_OWNER_${kind} ${target})
  endif()
  redox_skip_empty_moc_precompile(${target})
endfunction()

# AUTOMOC gives every target a mocs_compilation.cpp; in a target without a
# Q_OBJECT, Q_GADGET or Q_NAMESPACE it is empty, and loading the header for
# it would cost more than the nothing it compiles.
function(redox_skip_empty_moc_precompile target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    file(STRINGS ${source} meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
    if(meta)
      return()
    endif()
  endforeach()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                              TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
