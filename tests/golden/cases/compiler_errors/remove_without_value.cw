remove entity 5
