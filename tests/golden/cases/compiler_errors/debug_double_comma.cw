debug disable move,,
