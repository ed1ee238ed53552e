use entity
