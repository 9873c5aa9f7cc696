// Hand-over of tables and documents to the desktop's office applications.
#pragma once
