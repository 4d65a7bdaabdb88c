# The check of the folders' layers (scripts/check-layers.py): on small trees and on the source tree.
quillory_test(layer_check_test SOURCES layer_check_test.cpp)
